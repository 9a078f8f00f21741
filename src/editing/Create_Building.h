#pragma once
// The house handle. A good spot and the price paid, it leaves create mode, marks the spot with
// two effects and flies the follow camera there; a second later (Show_Effect) the house
// appears, and half a second after that the workers' walking surface is baked again so that
// its minions can walk round it.

#include <optional>

#include "editing/Create_OBJ.h"

class Create_Building : public Create_OBJ {
public:
    static constexpr float kFlightSize = 60;
    static constexpr float kSurfaceDelay = 0.5f;

    void Create() override;
    void Show_Effect();

private:
    // Where the confirmed house goes: the handle may be hidden or moved by the time it does.
    std::optional<engine::Vector3> spot;
};
