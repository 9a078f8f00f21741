#pragma once
// Touches and mouse as the game reads them each frame. The app (or a test) feeds raw events
// between frames; the frame loop turns them into this frame's state in its input phase.

#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Reading (game code).
    static int touchCount() { return static_cast<int>(State().touches.size()); }
    static Touch GetTouch(int index) { return State().touches.at(static_cast<size_t>(index)); }
    static Vector2 mousePosition() { return State().mouse; }
    static bool GetMouseButton(int button) { return Button(button).held; }
    static bool GetMouseButtonDown(int button) { return Button(button).down; }
    static bool GetMouseButtonUp(int button) { return Button(button).up; }
    static float mouseScrollDelta() { return State().scroll; }
    static bool mousePresent() { return State().mouseUsed; }

    // Feeding (app or tests); positions in pixels, origin bottom-left.
    static void FingerDown(int fingerId, Vector2 position);
    static void FingerMove(int fingerId, Vector2 position);
    static void FingerUp(int fingerId, Vector2 position, bool canceled = false);
    static void MouseMove(Vector2 position);
    static void MouseButton(int button, bool pressed);
    static void MouseWheel(float delta);
    static void Clear();

    // Frame loop: makes the fed events this frame's state.
    static void BeginFrame();

private:
    struct ButtonState {
        bool held = false, down = false, up = false, pressedSinceFrame = false, releasedSinceFrame = false;
    };
    struct Finger {
        int id;
        Vector2 position, lastFramePosition;
        bool began = true, ended = false, canceled = false, reported = false;
    };
    struct FrameState {
        std::vector<Touch> touches;
        std::vector<Finger> fingers;
        Vector2 mouse;
        float scroll = 0, pendingScroll = 0;
        bool mouseUsed = false;
        ButtonState buttons[3];
    };
    static FrameState& State();
    static const ButtonState& Button(int b);
    static Finger* FindFinger(int id);
};

// The size of the window (or of the headless frame) in pixels.
class Screen {
public:
    static int width() { return w; }
    static int height() { return h; }
    static void SetSize(int width, int height) {
        w = width;
        h = height;
    }

private:
    static inline int w = 720;
    static inline int h = 1280;
};

}  // namespace engine
