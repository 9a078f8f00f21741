#pragma once
// The small drawing kit of the boot screens (splash, loading, title): rectangles, shapes and
// labels made in code where an editor would have placed them, plus the boot texts and the
// splash's animation read from assets/boot.json.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace engine {
struct AnimatorController;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace content::boot {

// A rectangle under parent: anchored at a point (anchor == pivot) with its size and position.
engine::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                            engine::Vector2 position = {}, engine::Vector2 anchor = {0.5f, 0.5f});
// A rectangle stretched over its parent.
engine::RectTransform* Fill(const std::string& name, engine::Transform* parent);

// A plain or rounded rectangle (radius in canvas units), a circle or a picture by sprite name.
// Drawn only: it takes no touches.
engine::Image* Shape(engine::RectTransform* rect, engine::Color color, float radius = 0);
engine::Image* Circle(engine::RectTransform* rect, engine::Color color);
engine::Image* Picture(engine::RectTransform* rect, const std::string& sprite);

struct LabelStyle {
    float size = 60;
    engine::Color color = engine::Color::white();
    bool bold = true;
    engine::Color outline = engine::Color::clear();  // clear: none
    float outlineWidth = 0;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
};
engine::Text* Label(const std::string& name, const std::string& text, engine::Transform* parent,
                    engine::Vector2 size, engine::Vector2 position, const LabelStyle& style);

// What the boot screens say, in the player's language.
struct BootTexts {
    std::string loading;
    std::string tapToStart;
};

// assets/boot.json of the assets folder.
std::filesystem::path BootFile();
// Throws ContentError naming the file and the member that is missing or wrong.
BootTexts LoadBootTexts(const std::filesystem::path& file, const std::string& language);
std::shared_ptr<const engine::AnimatorController> LoadSplashAnimation(const std::filesystem::path& file);

// The player's language, English before there is a player record.
std::string PlayerLanguage();

}  // namespace content::boot
