#pragma once
// Keeps its object (a root) alive across scene loads: whatever must outlive the scene it was
// made in, such as the persistence object made on the splash.

#include "engine/Component.h"

class DontDestroyObj : public engine::Component {
public:
    void Awake() override;
};
