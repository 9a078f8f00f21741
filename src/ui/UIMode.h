#pragma once
// Tags a layout's panel. The layout's behaviour is UIManager::UIMode, the HUD's record of it.

#include "engine/Component.h"

class UIMode : public engine::Component {};
