#pragma once
// The gold label of garbage a villager hands in, shown above the villager; it pops up to
// 0.8 of its size.

#include "progression/GoldLabel.h"

class World_Gold : public GoldLabel {
public:
    World_Gold() : GoldLabel(0.8f) {}
};
