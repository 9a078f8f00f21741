#pragma once
// A floating marker over a sign: it breathes (2x its size in 1 s, then 1.5x in 1 s, again from
// its starting size, forever) and always faces the main camera.

#include <memory>

#include "engine/Component.h"
#include "engine/Tween.h"

class CanvasLookAt : public engine::Component {
public:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<engine::Sequence> breathing;
};
