#pragma once
// The woodcutter's house: woodcutters and their trees.

#include "production/MinionHouse.h"

class Builder_Wood : public MinionHouse {
protected:
    const Kind& kind() const override;
    void Link(engine::GameObject* worker, engine::GameObject* spot, int slot) override;
};
