#pragma once
// What the touch controller needs of a placement handle in create mode: an object it can pick
// up and drag, snapped to the handle's own grid. The placement handle (Create_OBJ) derives
// from it and answers its gridSize.

#include "engine/Component.h"

class PlacementHandle : public engine::Component {
public:
    // The grid cell in world units; the controller puts x and z on multiples of it.
    virtual float GridSize() const = 0;
};
