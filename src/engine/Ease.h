#pragma once
// Easing curves for tweens. Each maps linear progress t in [0, 1] to eased progress and lands
// exactly on 0 at t = 0 and on 1 at t = 1, so a tween starts and ends on its own values.

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default of every tweener
    InOutQuad,
    InCirc,
    OutCirc,
    OutBack,
    OutBounce,
    Flash,
};

float EaseValue(Ease ease, float t);

}  // namespace engine
