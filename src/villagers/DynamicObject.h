#pragma once
// Objects of the map that villagers use or clear: benches, garbage. `number` is the object's
// index in the map record's saved objects, where it has one.

#include "engine/Component.h"

class DynamicObject : public engine::Component {
public:
    int number = 0;
};

// Something a villager goes to and uses for a while (a seat).
class Interaction : public DynamicObject {};
