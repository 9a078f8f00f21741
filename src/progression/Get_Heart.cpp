#include "progression/Get_Heart.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "progression/FlyIn.h"
#include "ui/UIManager.h"

void Get_Heart::Get(engine::Vector3 target, int rand, int happiness) {
    getGold = happiness;
    carrying = true;
    UIManager* hud = fly_in::Hud("Get_Heart");
    scatter = fly_in::Scatter(rect, target, rand, hud ? hud->resource_UI.happiness_Icon : nullptr);
}

void Get_Heart::OnDisable() {
    // A gain still in flight when the game closes is not paid.
    if (gameObject->IsDestroyed()) return;
    // Given back early, it must not join the icon from its pool.
    if (scatter) scatter->Kill();
    Insert();
}

void Get_Heart::Insert() {
    if (carrying) {
        carrying = false;
        // The HUD adds it at once and counts its text up.
        if (UIManager* hud = fly_in::Hud("Get_Heart")) hud->StartCoroutine(hud->Add_Happiness(getGold / 5));
    }
    rect->SetSizeDelta(currentSize);
}
