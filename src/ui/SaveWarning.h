#pragma once
// The player's only sign that the game cannot save: when saving stops working (a full, missing
// or read-only data folder), a short line across the top of the HUD for a few seconds. It
// listens to the persistence component's saveFailed, so it shows once per run of failures,
// not at every autosave; if saving already fails when it appears, it shows at once.

#include <string>

#include "engine/Component.h"
#include "engine/Events.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

class SaveWarning : public engine::Component {
public:
    static constexpr const char* kMessage = "progress is not being saved";
    static constexpr float kShownSeconds = 6;

    void OnEnable() override;
    void OnDisable() override;

    // The line, once it has been shown (nullptr before).
    engine::GameObject* Banner() const { return banner; }

private:
    void Show();
    engine::Routine HideLater();

    engine::GameObject* banner = nullptr;
    engine::RoutineHandle hiding;
    engine::ListenerId listener = 0;
};
