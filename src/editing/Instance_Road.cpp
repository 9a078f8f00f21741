/*
 * Fits a new road piece to its neighbours: Delete_Road hides the edges of one joined side and
 * records it, and Check lights corner fillers from the recorded sides. Check therefore has to
 * follow the last Delete_Road call.
 */
#include "editing/Instance_Road.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"

using Set = Road_Set::Set;

std::array<bool, 4> Instance_Road::Fillers(const std::vector<Set>& joined) {
    auto has = [&](Set side) { return std::find(joined.begin(), joined.end(), side) != joined.end(); };
    const bool u = has(Set::Up), d = has(Set::Down), l = has(Set::Left), r = has(Set::Right);
    // Up and Left joined give {true, false, false, false}; Up and Down alone light nothing, as
    // they share no corner.
    return {u && l, u && r, d && l, d && r};
}

const std::vector<engine::MeshRenderer*>& Instance_Road::EdgesOf(Set side) const {
    static const std::vector<engine::MeshRenderer*> none;
    switch (side) {
        case Set::Up:
            return up;
        case Set::Down:
            return down;
        case Set::Right:
            return right;
        case Set::Left:
            return left;
        case Set::None:
            break;
    }
    return none;
}

void Instance_Road::Delete_Road(Set side) {
    for (engine::MeshRenderer* edge : EdgesOf(side))
        if (edge) edge->gameObject->SetActive(false);
    sets.push_back(side);
}

void Instance_Road::Check() {
    const std::array<bool, 4> lit = Fillers(sets);
    // Same order as the result of Fillers, since the loop pairs the two by index.
    engine::GameObject* fillers[4] = {uL_Check, uR_Check, dL_Check, dR_Check};
    // Only ever switched on: a filler lit once stays.
    for (int i = 0; i < 4; ++i)
        if (lit[static_cast<std::size_t>(i)] && fillers[i]) fillers[i]->SetActive(true);
}
