#pragma once
// A marker on a placement handle's information panel. No logic reads it.

#include "engine/Component.h"

class Create_Impomation : public engine::Component {};
