#include "progression/Get_Gold.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "progression/FlyIn.h"
#include "ui/UIManager.h"

void Get_Gold::Get(engine::Vector3 target, int rand, const Amount& gold) {
    getGold = gold;
    carrying = true;
    UIManager* hud = fly_in::Hud("Get_Gold");
    scatter = fly_in::Scatter(rect, target, rand, hud ? hud->resource_UI.gold_Icon : nullptr);
}

void Get_Gold::OnDisable() {
    // A gain still in flight when the game closes is not paid.
    if (gameObject->IsDestroyed()) return;
    // Given back early, it must not join the icon from its pool.
    if (scatter) scatter->Kill();
    Insert();
}

void Get_Gold::Insert() {
    if (carrying) {
        carrying = false;
        if (PlayerData::Resource* resource = fly_in::PlayerResource("Get_Gold")) {
            resource->Add_Gold(getGold / 5);
            fly_in::ShowGold();
        }
    }
    rect->SetSizeDelta(currentSize);
}
