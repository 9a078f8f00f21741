#pragma once
// The quarry: miners and their rocks, and from level 30 a small extra island beside it.

#include "production/MinionHouse.h"

class Builder_Stone : public MinionHouse {
public:
    engine::Transform* childLand = nullptr;  // the extra island, waiting below its final height

    void MinionSetting() override;

protected:
    const Kind& kind() const override;
    void Link(engine::GameObject* worker, engine::GameObject* spot, int slot) override;
    // The extra island rises over 1 s as the camera flies in.
    void ThirtiethLevel() override;
};
