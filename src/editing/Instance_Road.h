#pragma once
// A placed road piece. When it is placed, it takes over what the handle's sensor found: its own
// edges on the joined sides are switched off, and Check lights the corner fillers of the inner
// corners. A piece placed later next to it removes this piece's touching edge but leaves its
// corners as they are.
//
// Corner fillers: a filler is lit when both sides meeting at its corner are joined. A side
// joined more than once (two edges of one side touching without a separation between) counts
// once, whatever the length of the list: a straight run never lights a corner.

#include <array>
#include <vector>

#include "editing/Road_Set.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

class Instance_Road : public engine::Component {
public:
    std::vector<engine::MeshRenderer*> left, right, up, down;
    std::vector<Road_Set::Set> sets;
    engine::GameObject* uL_Check = nullptr;
    engine::GameObject* uR_Check = nullptr;
    engine::GameObject* dL_Check = nullptr;
    engine::GameObject* dR_Check = nullptr;

    // The fillers Check lights for these joined sides: upper-left, upper-right, lower-left,
    // lower-right.
    static std::array<bool, 4> Fillers(const std::vector<Road_Set::Set>& joined);

    void Delete_Road(Road_Set::Set side);
    void Check();
    // The edge parts on one side (none for None).
    const std::vector<engine::MeshRenderer*>& EdgesOf(Road_Set::Set side) const;
};
