/*
 * Builds HUD pieces in layers. Node is the single step that creates an object and applies a Place
 * to it, and the other builders go through it before adding graphics. Panel stacks shadow, rim and
 * face as children of one root, and RoundButton puts an icon and a caption on such a panel.
 * Nothing is kept between calls: the looks come in as plain structs and the created objects belong
 * to the parent passed in. StyledPanel only turns style keys into a PanelLook and creates no
 * object.
 */
#include "content/hud/HudWidgets.h"

#include "engine/GameObject.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiFactory.h"

namespace content::widgets {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

Place Place::Centered(Vector2 size, Vector2 position) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position};
}

// With the anchors stretched, the size is relative to the parent: Fill(10) makes a rectangle 20
// narrower and 20 lower than its parent. A negative margin grows it beyond the parent, which Layer
// relies on.
Place Place::Fill(float margin) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-2 * margin, -2 * margin}, {0, 0}};
}

// Anchor and pivot are the same point, so the position is an inset from it: at (0, 1), a position
// of (20, -20) moves the top-left corner 20 right and 20 down.
Place Place::At(Vector2 anchor, Vector2 size, Vector2 position) {
    return {anchor, anchor, anchor, size, position};
}

RectTransform* Node(const std::string& name, engine::Transform* parent, const Place& place) {
    RectTransform* rect = engine::ui::CreateUIObject(name, parent);
    rect->SetAnchorsAndPivot(place.anchorMin, place.anchorMax, place.pivot);
    rect->SetSizeDelta(place.size);
    rect->SetAnchoredPosition(place.position);
    return rect;
}

engine::Image* AddImage(RectTransform* rect, Color color, float radius) {
    auto* image = rect->gameObject->AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = radius;
    return image;
}

namespace {

// One sheet of a panel, larger than the panel by grow on each side. The corner radius grows by the
// same amount, so the bands stay evenly wide round the corners: radius 24 with a rim of 6 gives a
// rim radius of 30. A circle takes its shape from the sprite and ignores the radius.
engine::Image* Layer(const std::string& name, RectTransform* parent, float grow, Vector2 offset, Color color,
                     const PanelLook& look) {
    RectTransform* rect = Node(name, parent, Place::Fill(-grow));
    rect->SetAnchoredPosition(offset);
    engine::Image* image = AddImage(rect, color, look.circle ? 0 : look.radius + grow);
    if (look.circle) image->sprite = "Circle";
    image->raycastTarget = false;
    return image;
}

}  // namespace

RectTransform* Panel(const std::string& name, engine::Transform* parent, const Place& place,
                     const PanelLook& look) {
    RectTransform* root = Node(name, parent, place);
    // Creation order is drawing order, so shadow, rim and face must stay in this sequence. The
    // shadow grows by the rim width because the rim is the panel's real outer edge. A fully
    // transparent shadow or a zero rim creates no object.
    if (look.shadow.a > 0) Layer("Shadow", root, look.rimWidth, {0, -look.shadowDrop}, look.shadow, look);
    if (look.rimWidth > 0) Layer("Rim", root, look.rimWidth, {0, 0}, look.rim, look);
    engine::Image* face = Layer("Face", root, 0, {0, 0}, look.fill, look);
    face->raycastTarget = true;
    // The face is a child of the panel's root. To move or hide the whole panel, a caller must take
    // the face's parent, otherwise shadow and rim stay behind.
    return face->rectTransform();
}

engine::Image* Icon(const std::string& sprite, engine::Transform* parent, const Place& place) {
    engine::Image* image = AddImage(Node(sprite + " Icon", parent, place), Color::white());
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(const std::string& name, const std::string& text, engine::Transform* parent,
                    const Place& place, const LabelLook& look) {
    RectTransform* rect = Node(name, parent, place);
    auto* label = rect->gameObject->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = look.size;
    label->color = look.color;
    label->alignment = look.alignment;
    label->bold = look.bold;
    label->wrap = false;
    label->raycastTarget = false;
    if (look.outline) {
        auto* outline = rect->gameObject->AddComponent<engine::Outline>();
        outline->effectColor = look.outlineColor;
        // The outline scales with the font: size 40 gives an offset of 2.8.
        float rim = look.size * 0.07f;
        outline->effectDistance = {rim, -rim};
    }
    return label;
}

engine::Button* RoundButton(const std::string& name, engine::Transform* parent, Vector2 position,
                            const ButtonLook& look, Vector2 anchor) {
    float side = look.size;
    RectTransform* root = Node(name, parent, Place::At(anchor, {side, side}, position));
    PanelLook panel;
    panel.fill = look.face;
    panel.rim = look.rim;
    panel.circle = true;
    // Proportions follow the button's side: 176 gives a rim of 10.56, a shadow drop of 8.8 and an
    // icon inset by 31.68, about 113 across.
    panel.rimWidth = side * 0.06f;
    panel.shadowDrop = side * 0.05f;
    RectTransform* face = Panel("Body", root, Place::Fill(), panel);
    Icon(look.sprite, face, Place::Fill(side * 0.18f));
    if (!look.caption.empty()) {
        LabelLook caption{look.captionSize,   look.captionColor, engine::TextAnchor::MiddleCenter, true, true,
                          look.captionOutline};
        // Hung from the root's bottom edge by its own top edge, 4 below it. The box may be wider
        // than the button: 281.6 for a side of 176.
        Label("Caption", look.caption, root,
              {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {side * 1.6f, look.captionSize * 1.4f}, {0, -4}}, caption);
    }
    auto* button = root->gameObject->AddComponent<engine::Button>();
    // The face is the only layer here that takes raycasts; shadow, rim, icon and caption have
    // theirs switched off.
    button->targetGraphic = face->gameObject->GetComponent<engine::Image>();
    return button;
}

// Besides the fill, the style must hold "panelRim" and "shadow"; a missing key throws before any
// object exists. The result is a rounded rectangle until the caller sets circle.
PanelLook StyledPanel(const HudStyle& style, const std::string& fill, float radius, float rimWidth,
                      float shadowDrop) {
    PanelLook look;
    look.fill = style.Color(fill);
    look.rim = style.Color("panelRim");
    look.shadow = style.Color("shadow");
    look.radius = radius;
    look.rimWidth = rimWidth;
    look.shadowDrop = shadowDrop;
    return look;
}

}  // namespace content::widgets
