#pragma once
// The four camera modes of the touch controller. The controller itself lives here later; the
// HUD only needs to read and set its mode, which it does through Controller::Modes.

#include <functional>

namespace Controller {

enum class CameraMode { Play = 0, Create = 1, Change = 2, Watch = 3 };

// Where the controller's current mode is kept. Until the touch controller exists this holds
// the mode itself; the controller takes over by installing its own getter and setter.
struct Modes {
    static inline CameraMode current = CameraMode::Play;
    static inline std::function<CameraMode()> get;
    static inline std::function<void(CameraMode)> set;

    static CameraMode Get() { return get ? get() : current; }
    static void Set(CameraMode mode) {
        if (set)
            set(mode);
        else
            current = mode;
    }
};

}  // namespace Controller
