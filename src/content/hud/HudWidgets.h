#pragma once
// The HUD's building blocks, made in code where an editor would have placed them: soft-shadowed
// rounded panels with a rim, icons, outlined labels and big round buttons.

#include <string>

#include "content/hud/HudStyle.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::widgets {

// Where a rectangle sits in its parent.
struct Place {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 size{100, 100};  // sizeDelta
    engine::Vector2 position;        // anchoredPosition

    static Place Centered(engine::Vector2 size, engine::Vector2 position = {});
    // Stretched over the parent, inset by margin on every side.
    static Place Fill(float margin = 0);
    // At one anchor point of the parent ((0, 1) the top-left corner ...), with the pivot there too.
    static Place At(engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 position = {});
};

struct PanelLook {
    engine::Color fill = engine::Color::white();
    engine::Color rim = engine::Color::black();
    engine::Color shadow = engine::Color(0, 0, 0, 0.25f);
    float radius = 24;
    float rimWidth = 6;
    float shadowDrop = 8;  // how far the shadow falls below the panel
    bool circle = false;
};

// A panel in the HUD's colours: the style's `fill`, its panel rim and its shadow.
PanelLook StyledPanel(const HudStyle& style, const std::string& fill, float radius, float rimWidth,
                      float shadowDrop = PanelLook{}.shadowDrop);

engine::RectTransform* Node(const std::string& name, engine::Transform* parent, const Place& place);
engine::Image* AddImage(engine::RectTransform* rect, engine::Color color, float radius = 0);

// A panel: shadow, rim and face; returns the face, the parent of what the panel holds.
engine::RectTransform* Panel(const std::string& name, engine::Transform* parent, const Place& place,
                             const PanelLook& look);

engine::Image* Icon(const std::string& sprite, engine::Transform* parent, const Place& place);

struct LabelLook {
    float size = 40;
    engine::Color color = engine::Color::white();
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    bool bold = true;
    // A dark rim around the glyphs: readable over the sea and the islands alike.
    bool outline = false;
    engine::Color outlineColor = engine::Color(0, 0, 0, 0.5f);
};

engine::Text* Label(const std::string& name, const std::string& text, engine::Transform* parent,
                    const Place& place, const LabelLook& look);

struct ButtonLook {
    std::string sprite;  // the icon
    std::string caption;
    engine::Color rim = engine::Color::black();
    engine::Color face = engine::Color::white();
    engine::Color captionColor = engine::Color::white();
    engine::Color captionOutline = engine::Color(0, 0, 0, 0.5f);
    float size = 176;
    float captionSize = 38;
};

// A round button with a picture and a caption under it, clickable on its face.
engine::Button* RoundButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                            const ButtonLook& look, engine::Vector2 anchor = {0.5f, 0.5f});

}  // namespace content::widgets
