/*
 * Builds the small widgets the ad screens are made of. Rect and Stretched create and place an
 * empty rectangle, Paint and Words put an image or a label on one, and PillButton combines them
 * into a button. Images and labels start out ignoring touches, and a caller turns them on where
 * needed.
 */
#include "publisher/AdDrawing.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace Quillory::drawing {

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                            engine::Vector2 position, engine::Vector2 anchor) {
    engine::RectTransform* rect = engine::ui::CreateUIObject(name, parent);
    // Anchors and pivot share one point, so position is the offset from that point of the parent
    // to the same point of the rectangle: anchor {1, 1} with position {-60, -60} puts the top
    // right corner 60 in from the parent's.
    rect->SetAnchorsAndPivot(anchor, anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::RectTransform* Stretched(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* rect = engine::ui::CreateUIObject(name, parent);
    engine::ui::Stretch(rect);
    return rect;
}

engine::Image* Paint(engine::RectTransform* rect, engine::Color color, float cornerRadius) {
    auto* image = rect->gameObject->AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    // Keeps decoration from catching touches meant for a button; a caller that needs them sets
    // this again on the returned image.
    image->raycastTarget = false;
    return image;
}

engine::Image* Disc(engine::RectTransform* rect, engine::Color color) {
    engine::Image* image = Paint(rect, color);
    image->sprite = "Circle";
    return image;
}

engine::Text* Words(engine::RectTransform* rect, const std::string& text, float size, engine::Color color,
                    engine::TextAnchor alignment, bool bold) {
    auto* label = rect->gameObject->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->bold = bold;
    label->raycastTarget = false;
    return label;
}

engine::Button* PillButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 position, engine::Vector2 anchor, const std::string& label,
                           engine::Color face, engine::Color ink) {
    engine::RectTransform* rect = Rect(name, parent, size, position, anchor);
    // The radius and label size follow the height: a button 120 high gets corners of 60, which
    // makes the ends round, and text of size 54.
    engine::Image* image = Paint(rect, face, size.y / 2);
    // The label is made by Words and takes no touches, so the image must, or the button would get
    // none.
    image->raycastTarget = true;
    auto* button = rect->gameObject->AddComponent<engine::Button>();
    Words(Stretched("Label", rect), label, size.y * 0.45f, ink);
    return button;
}

}  // namespace Quillory::drawing
