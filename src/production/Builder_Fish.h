#pragma once
// The fishery: fishers on the shore; a new fishing spot comes without a pop-up.

#include "production/MinionHouse.h"

class Builder_Fish : public MinionHouse {
protected:
    const Kind& kind() const override;
    void Link(engine::GameObject* worker, engine::GameObject* spot, int slot) override;
};
