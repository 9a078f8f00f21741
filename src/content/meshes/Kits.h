#pragma once
// One builder per house kind (each in its own file); BuildHouseKit picks among them.

#include "content/meshes/HouseKit.h"

namespace content::kits {

HouseKit Woodcutter();
HouseKit Quarry();
HouseKit Fishery();
HouseKit Dairy();
HouseKit Farm();

}  // namespace content::kits
