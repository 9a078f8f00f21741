#pragma once
// What the browser build's navigation tells the page (its end-to-end test watches walkers).

#include <vector>

#include "engine/Math.h"

namespace engine::web {

// Where every agent that stands on a navigation mesh is now, in the order they joined.
std::vector<Vector3> WalkerPositions();

}  // namespace engine::web
