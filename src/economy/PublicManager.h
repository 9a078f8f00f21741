#pragma once
// Shared helpers of every part of the game: the standard pauses routines wait on, screen and
// canvas conversions, two squash-and-stretch pops and a weighted random draw.
//
// The waits are made once and shared instead of being built at every pause:
//   co_await PublicManager::insert_Delay;

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
class Sequence;
class Transform;
}  // namespace engine

class PublicManager {
public:
    static constexpr engine::WaitForSeconds insert_Delay{0.05f};  // counting and fly-in steps
    static constexpr engine::WaitForSeconds wait_point_3{0.3f};   // between animation stages
    static constexpr engine::WaitForSeconds minion_Delay{0.5f};   // worker and villager pauses
    static constexpr engine::WaitForSeconds seconds_Delay{1.f};   // once-a-second checks
    static constexpr engine::WaitForSeconds AM{10.f};             // night before dawn begins
    static constexpr engine::WaitForSeconds PM{60.f};             // day before dusk begins
    static constexpr engine::WaitForSeconds obj_Effect{0.01f};
    // 5, 10 and 15 s once Set() has run; empty before.
    static inline std::array<std::optional<engine::WaitForSeconds>, 3> randomWait;

    struct CardDraw {
        std::string name;
        std::int32_t persent = 100;
    };

    struct CardList {
        static constexpr const char* normal = "Normal";
        static constexpr const char* hidden = "Hidden";

        std::vector<CardDraw> draws;
        std::int32_t total = 100;
        std::string tier;  // the name drawn last

        // r is a uniform draw in [0, 1] times total, rounded half to even.
        std::optional<CardDraw> Draw();
        // The entry for a given r: the first whose running sum of weights reaches r (the first
        // entry is always taken for r = 0); none when the weights end short of r.
        std::optional<CardDraw> DrawAt(std::int32_t r);
    };

    // Fills randomWait: slot i waits 5 * (i + 1) seconds.
    static void Set();

    // Puts rectObj over the screen position of a world point, on a canvas of mainCanvas's size.
    static void WorldToViewportPoint(engine::Vector3 target, engine::RectTransform* rectObj,
                                     engine::RectTransform* mainCanvas);
    // Moves create_Model to the ground point under the screen centre; nothing when there is none.
    static void ScreenCenter(engine::GameObject* create_Model);
    // The ground point under the screen centre, x and z rounded half to even; (0, 0, 0) when the
    // centre ray misses the ground.
    static engine::Vector3 ScreenCenterPosition();

    // Squash-and-stretch pop from a flat (1, 0, 1), used when something appears.
    static std::shared_ptr<engine::Sequence> PingPongSizeEffect(engine::GameObject* obj);
    // The same pop on the height only.
    static std::shared_ptr<engine::Sequence> ScaleYSizeEffect(engine::GameObject* obj);

private:
    static std::optional<engine::Vector3> CenterGroundPoint();
    static engine::Transform* PopStart(engine::GameObject* obj, const char* what);
};
