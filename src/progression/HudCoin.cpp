#include "progression/HudCoin.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "progression/FlyIn.h"
#include "ui/UIManager.h"

void HudCoin::Fly(engine::Vector3 target, int rand) {
    carrying = true;
    UIManager* hud = fly_in::Hud(KindName());
    scatter = fly_in::Scatter(rect, target, rand, hud ? Icon(*hud) : nullptr);
}

void HudCoin::OnDisable() {
    // A gain still in flight when the game closes is not paid.
    if (gameObject->IsDestroyed()) return;
    // Given back early, it must not join the icon from its pool.
    if (scatter) scatter->Kill();
    Insert();
}

void HudCoin::Insert() {
    if (carrying) {
        carrying = false;
        Credit();
    }
    rect->SetSizeDelta(currentSize);
}
