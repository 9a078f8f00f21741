#pragma once
// A bench. While no villager uses it, it is in the game manager's seat list; the villager who
// draws it takes it out and puts it back when it stands up.

#include "villagers/DynamicObject.h"

class Chair : public Interaction {
public:
    void Awake() override;
    void OnDestroy() override;
};
