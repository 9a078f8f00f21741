#pragma once
// The road handle's neighbour sensor. Road pieces carry trigger edges on the "Road" layer,
// tagged by the side of their piece they sit on; an edge touching the sensor tells on which
// side of the handle a neighbour lies. While it touches, the handle's own edge on that side
// and the neighbour's edge are hidden, previewing the joint. Any separation forgets every
// neighbour found so far (those still touching count again only when they touch anew).

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

class Road_Set : public engine::Component {
public:
    enum class Set { None = 0, Up = 1, Down = 2, Right = 3, Left = 4 };

    static constexpr const char* kRoadLayer = "Road";
    static constexpr const char* kUpTag = "U_Road";
    static constexpr const char* kDownTag = "D_Road";
    static constexpr const char* kLeftTag = "L_Road";
    static constexpr const char* kRightTag = "R_Road";

    Set set = Set::None;
    std::vector<engine::MeshRenderer*> up_Set, down_Set, right_Set, left_Set;
    std::vector<std::string> collider_List;
    std::vector<Set> sets;
    std::vector<engine::MeshRenderer*> meshRenderers;
    std::vector<engine::MeshRenderer*> collider_Mesh;

    // The handle side a touching edge with that tag names; None for any other tag.
    static Set SideOfTag(const std::string& tag);

    void Enter_Set(engine::Collider* collider, bool acitve);
    void Exit_Set();
    void Reset_Tile() { Exit_Set(); }

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider*) override { Exit_Set(); }
    void OnDisable() override;

private:
    std::vector<engine::MeshRenderer*>& EdgesOf(Set side);
};
