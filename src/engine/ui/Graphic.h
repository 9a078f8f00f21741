#pragma once
// Something a canvas draws in its rectangle, and that the UI ray cast can hit.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    static constexpr std::uint32_t kKind = kind::Graphic;
    using KindOwner = Graphic;
    Graphic() { AddKind(kKind); }

    Color color = Color::white();
    // Hit by the UI ray cast (and so blocking what lies behind it), even where transparent.
    bool raycastTarget = true;
    // Set by a selectable's colour transition (pressed, disabled); multiplies color.
    Color tint = Color::white();

    // nullptr (and nothing drawn) when the object has a plain Transform.
    RectTransform* rectTransform() const;
    // The root canvas that draws it, or nullptr outside any canvas.
    Canvas* canvas() const;
    Color drawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
};

}  // namespace engine
