#pragma once
// The engine clock: advanced only by the frame loop, never read from the wall.

namespace engine {

class Time {
public:
    static double time() { return clock; }
    static float deltaTime() { return delta; }
    static unsigned long long frameCount() { return frames; }
    // The rate the desktop loop aims for; the game sets it at start.
    static int targetFrameRate() { return target; }
    static void SetTargetFrameRate(int fps) { target = fps; }

    // Frame loop only.
    static void Advance(float dt) {
        delta = dt;
        clock += dt;
        ++frames;
    }
    static void Reset() {
        clock = 0;
        delta = 0;
        frames = 0;
    }

private:
    static inline double clock = 0;
    static inline float delta = 0;
    static inline unsigned long long frames = 0;
    static inline int target = 60;
};

}  // namespace engine
