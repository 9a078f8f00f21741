#pragma once
// The few UI pieces the ad cards, the banner and the promotion button are drawn from, made
// with the engine's widgets: rectangles, shapes, labels and round buttons.

#include <string>

#include "engine/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Quillory::drawing {

// A rectangle of size at position, its pivot on anchor in the parent.
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                            engine::Vector2 position = {}, engine::Vector2 anchor = {0.5f, 0.5f});
engine::RectTransform* Stretched(const std::string& name, engine::Transform* parent);

// Drawn only: a shape takes no touches unless told to.
engine::Image* Paint(engine::RectTransform* rect, engine::Color color, float cornerRadius = 0);
engine::Image* Disc(engine::RectTransform* rect, engine::Color color);
engine::Text* Words(engine::RectTransform* rect, const std::string& text, float size, engine::Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = true);
// A rounded button with a label; its image takes the touches.
engine::Button* PillButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 position, engine::Vector2 anchor, const std::string& label,
                           engine::Color face, engine::Color ink);

}  // namespace Quillory::drawing
