#pragma once
// A heart of the HUD: five hearts carry one gain of happiness, and the HUD adds a fifth of it
// for each, counting its text up.

#include "progression/HudCoin.h"

class Get_Heart : public HudCoin {
public:
    int getGold = 0;  // the happiness carried

    void Get(engine::Vector3 target, int rand, int happiness);

protected:
    engine::RectTransform* Icon(const UIManager& hud) const override;
    void Credit() override;
    const char* KindName() const override { return "Get_Heart"; }
};
