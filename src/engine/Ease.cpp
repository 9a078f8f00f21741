#include "engine/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float backOvershoot = 1.70158f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The flash curve with its usual defaults: a flash count of 1.70158 (the overshoot constant
// the other curves share) and period 0, i.e. straight-line flashes without weighting. Progress
// runs linearly from 0 to 1 over the first 1 / 1.70158 (≈ 0.588) of the time, then swings
// linearly back toward 0 for the unfinished second flash (≈ 0.30 just before the end). Like
// every curve here it is pinned to 1 at t = 1, so the tween still lands on its end value.
float Flash(float t) {
    constexpr float flashes = backOvershoot;
    float x = t * flashes;
    float flash = std::ceil(x);  // 1-based index of the flash t is in
    float phase = x - (flash - 1);
    bool towardEnd = static_cast<int>(flash) % 2 == 1;
    return towardEnd ? phase : 1 - phase;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(t * (2 - t));
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (backOvershoot + 1) * u * u * u + backOvershoot * u * u;
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::Flash:
            return Flash(t);
    }
    return t;
}

}  // namespace engine
