#pragma once
// The dairy: milkers and their cows; at level 50 the camera comes close to the house.

#include "production/MinionHouse.h"

class Builder_Milk : public MinionHouse {
protected:
    const Kind& kind() const override;
    void Link(engine::GameObject* worker, engine::GameObject* spot, int slot) override;
};
