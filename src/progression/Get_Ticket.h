#pragma once
// A ticket of the HUD: each adds one ticket, so a reward of N tickets is sent as N of them.

#include "progression/HudCoin.h"

class Get_Ticket : public HudCoin {
public:
    int getTicket = 0;  // the size of the reward the coin belongs to

    Get_Ticket() { currentSize = {129, 129}; }
    void Get(engine::Vector3 target, int rand, int ticket);

protected:
    engine::RectTransform* Icon(const UIManager& hud) const override;
    void Credit() override;
    const char* KindName() const override { return "Get_Ticket"; }
};
