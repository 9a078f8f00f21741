#pragma once
// The gold label of an automatic collect, shown over the house that made the gold; it pops
// up to full size.

#include "progression/GoldLabel.h"

class Get_SpriteGold : public GoldLabel {
public:
    Get_SpriteGold() : GoldLabel(1.f) {}
};
