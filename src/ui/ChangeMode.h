#pragma once
// Tags the change layout's panel; the layout has no behaviour of its own.

#include "engine/Component.h"

class ChangeMode : public engine::Component {};
