#pragma once
// A picture drawn from many parts that fades as one: the canvas groups over the parts take the
// alpha of one graphic (the one a fade tweens) every frame.

#include <vector>

#include "engine/Component.h"

namespace engine {
class CanvasGroup;
class Graphic;
}  // namespace engine

namespace content::boot {

class AlphaLink : public engine::Component {
public:
    engine::Graphic* source = nullptr;
    std::vector<engine::CanvasGroup*> groups;

    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
};

}  // namespace content::boot
