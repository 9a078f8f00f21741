#pragma once
// Marks the villagers' home house. Nothing reads it yet; the number tells homes apart.

#include "engine/Component.h"

class Home : public engine::Component {
public:
    int number = 0;
};
