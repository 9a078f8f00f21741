/*
 * Keeps the whole gain on the coin before the flight starts, because the credit, paid when the
 * coin is deactivated, takes its fifth from there.
 */
#include "progression/Get_Gold.h"

#include "progression/FlyIn.h"
#include "ui/UIManager.h"

void Get_Gold::Get(engine::Vector3 target, int rand, const Amount& gold) {
    getGold = gold;
    Fly(target, rand);
}

engine::RectTransform* Get_Gold::Icon(const UIManager& hud) const {
    return hud.resource_UI.gold_Icon;
}

void Get_Gold::Credit() {
    if (PlayerData::Resource* resource = fly_in::PlayerResource(KindName())) resource->Add_Gold(getGold / 5);
}
