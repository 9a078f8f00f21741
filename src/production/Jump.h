#pragma once
// A jump in an arc: the object goes to a world point along a straight line while its height
// rises and falls by the jump height on top of it, as a thrown hook does.

#include <memory>

#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {
class Transform;
}

// One jump of the given height to the world point over the seconds. Like every tween it
// starts from where the object is when it first runs. Linear along the way; the height
// follows a parabola that peaks halfway.
std::shared_ptr<engine::Tweener> DOJump(engine::Transform* t, engine::Vector3 end, float height,
                                        float seconds);
