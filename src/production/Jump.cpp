/*
 * Drives a progress value from 0 to 1 and at each step places the object on the straight line to
 * the end point, with a parabola added to its height.
 */
#include "production/Jump.h"

#include <optional>

#include "engine/Transform.h"

std::shared_ptr<engine::Tweener> DOJump(engine::Transform* t, engine::Vector3 end, float height,
                                        float seconds) {
    auto start = std::make_shared<std::optional<engine::Vector3>>();
    auto progress = std::make_shared<float>(0.0f);
    auto jump = engine::Tween::To([progress] { return *progress; },
                                  [t, end, height, start, progress](float k) {
                                      if (!*start) *start = t->position();
                                      *progress = k;
                                      engine::Vector3 at = engine::Vector3::Lerp(**start, end, k);
                                      // With height 5 this adds 3.75 at k = 0.25, 5 at k = 0.5 and
                                      // nothing at either end, so the object lands exactly on end.
                                      at.y += height * 4 * k * (1 - k);
                                      t->SetPosition(at);
                                  },
                                  1.0f, seconds);
    jump->SetEase(engine::Ease::Linear);
    return jump;
}
