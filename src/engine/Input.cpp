/*
 * Collects raw finger and mouse events between frames, then has BeginFrame turn them into the
 * touches, button flags and scroll that game code reads until the next call. Everything sits in
 * one static FrameState with no lock, so feeding and reading must share a thread.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {

Input::FrameState& Input::State() {
    static FrameState state;
    return state;
}

const Input::ButtonState& Input::Button(int b) {
    // An index outside 0 to 2 reads as a button that is never pressed.
    static const ButtonState none;
    return b >= 0 && b < 3 ? State().buttons[b] : none;
}

Input::Finger* Input::FindFinger(int id) {
    // Ended fingers are skipped, so an id can go down again while its earlier touch still waits to
    // report its end.
    for (Finger& f : State().fingers)
        if (f.id == id && !f.ended) return &f;
    return nullptr;
}

void Input::FingerDown(int fingerId, Vector2 position) {
    if (FindFinger(fingerId)) return;
    State().fingers.push_back({fingerId, position, position});
}

void Input::FingerMove(int fingerId, Vector2 position) {
    if (Finger* f = FindFinger(fingerId)) f->position = position;
}

void Input::FingerUp(int fingerId, Vector2 position, bool canceled) {
    if (Finger* f = FindFinger(fingerId)) {
        f->position = position;
        f->ended = true;
        f->canceled = canceled;
    }
}

void Input::MouseMove(Vector2 position) {
    State().mouse = position;
    State().mouseUsed = true;
}

void Input::MouseButton(int button, bool pressed) {
    if (button < 0 || button >= 3) return;
    ButtonState& b = State().buttons[button];
    (pressed ? b.pressedSinceFrame : b.releasedSinceFrame) = true;
    State().mouseUsed = true;
}

void Input::MouseWheel(float delta) {
    State().pendingScroll += delta;
    State().mouseUsed = true;
}

void Input::Clear() { State() = FrameState{}; }

void Input::BeginFrame() {
    FrameState& s = State();
    // Each finger reports this frame's phase; a finger that went down and up between two
    // frames shows Began now and Ended on the next frame.
    s.touches.clear();
    for (Finger& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // A finger that lands at x 10 and moves to 14 before its first frame reports position 14
        // with a zero delta.
        t.deltaPosition = f.began ? Vector2{} : f.position - f.lastFramePosition;
        if (f.began)
            t.phase = TouchPhase::Began;
        else if (f.ended)
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else
            t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        // Worked out before began is cleared; in the other order, a quick tap would be erased
        // after showing only Began.
        f.reported = f.ended && !f.began;
        f.began = false;
        f.lastFramePosition = f.position;
        s.touches.push_back(t);
    }
    std::erase_if(s.fingers, [](const Finger& f) { return f.reported; });

    for (ButtonState& b : s.buttons) {
        bool pressed = b.pressedSinceFrame, released = b.releasedSinceFrame;
        b.pressedSinceFrame = b.releasedSinceFrame = false;
        // A repeated press of a held button gives no second down.
        b.down = pressed && !b.held;
        b.up = false;
        if (b.down) {
            b.held = true;
            // A press and release between two frames still shows as a click: up next frame.
            b.releasedSinceFrame = released;
            continue;
        }
        // A release counts only for a held button, so a stray one is dropped.
        b.up = released && b.held;
        if (b.up) b.held = false;
    }
    // Wheel events add up between frames: 1 and 2 read as 3 for one frame, then 0.
    s.scroll = s.pendingScroll;
    s.pendingScroll = 0;
}

}  // namespace engine

