#pragma once
// Tags the board popup, spawned by the play layout's Board button.

#include "engine/Component.h"

class BoardPop : public engine::Component {};
