#pragma once
// A gold coin of the HUD: five coins carry one gain, each crediting a fifth of it (so a
// remainder of 1 to 4 is not paid).

#include "economy/Amount.h"
#include "progression/HudCoin.h"

class Get_Gold : public HudCoin {
public:
    Amount getGold;

    void Get(engine::Vector3 target, int rand, const Amount& gold);

protected:
    engine::RectTransform* Icon(const UIManager& hud) const override;
    void Credit() override;
    const char* KindName() const override { return "Get_Gold"; }
};
