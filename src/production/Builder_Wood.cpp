/*
 * Supplies the woodcutter's settings to MinionHouse and pairs each woodcutter with a tree, whose
 * jobPosition becomes the startPos the worker walks to.
 */
#include "production/Builder_Wood.h"

#include "engine/GameObject.h"
#include "production/Lumber.h"
#include "production/Lumber_Tree.h"

const MinionHouse::Kind& Builder_Wood::kind() const {
    static const Kind wood{
        "AI/Lumber", "AI/LumberTree", true, 1, 1.0f, true, 5, House_Effect::Effect_Type::ScaleY_Effect, 100,
        false};
    return wood;
}

void Builder_Wood::Link(engine::GameObject* worker, engine::GameObject* spot, int) {
    auto* lumber = worker->GetComponent<Lumber>();
    auto* tree = spot->GetComponent<Lumber_Tree>();
    // Without both components the worker keeps its previous startPos.
    if (!lumber || !tree) return;
    lumber->lumber_Tree = tree;
    lumber->startPos = tree->jobPosition;
}
