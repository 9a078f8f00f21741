#pragma once
// The farm: hopping scarecrows and their fields; a field keeps its own way round.

#include "production/MinionHouse.h"

class Builder_Farm : public MinionHouse {
protected:
    const Kind& kind() const override;
    void Link(engine::GameObject* worker, engine::GameObject* spot, int slot) override;
};
