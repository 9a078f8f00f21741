/*
 * Pays a heart's fifth through a coroutine run on the HUD, since the heart itself is being
 * deactivated when its credit is due.
 */
#include "progression/Get_Heart.h"

#include "progression/FlyIn.h"
#include "ui/UIManager.h"

void Get_Heart::Get(engine::Vector3 target, int rand, int happiness) {
    getGold = happiness;
    Fly(target, rand);
}

engine::RectTransform* Get_Heart::Icon(const UIManager& hud) const {
    return hud.resource_UI.happiness_Icon;
}

void Get_Heart::Credit() {
    if (UIManager* hud = fly_in::Hud(KindName())) hud->StartCoroutine(hud->Add_Happiness(getGold / 5));
}
