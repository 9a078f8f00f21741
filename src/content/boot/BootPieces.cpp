/*
 * Builds the interface parts the boot scenes are assembled from and reads their texts and splash
 * animation from JSON. Node and Fill make rectangles; Shape, Circle, Picture and Label add
 * something to draw on them. The loaders go through ReadJson, Member and TextOf, which turn a bad
 * file into a ContentError carrying the file and the member's path. Nothing is cached, so each
 * load reads the file again.
 */
#include "content/boot/BootPieces.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace content::boot {

namespace {

using Json = nlohmann::json;

// Marked noreturn so that callers need no return value after it.
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw ContentError(file.string() + ": " + what);
}

Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) Fail(file, "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error gives a discarded value, so broken text, an empty
    // file and a root that is not an object all end in the same ContentError.
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) Fail(file, "is not a JSON object");
    return json;
}

// The reference points into json, so the caller must keep that document alive while using it. The
// where argument is only the path shown in the message: "texts.English." with key "loading"
// reports "texts.English.loading". If json is not an object, find yields end and the key counts as
// missing.
const Json& Member(const Json& json, const std::string& key, const std::filesystem::path& file,
                   const std::string& where) {
    auto it = json.find(key);
    if (it == json.end()) Fail(file, "\"" + where + key + "\" is missing");
    return *it;
}

// Returns a copy, which stays valid after the document is gone. Numbers and null are refused, not
// converted.
std::string TextOf(const Json& json, const std::string& key, const std::filesystem::path& file,
                   const std::string& where) {
    const Json& value = Member(json, key, file, where);
    if (!value.is_string()) Fail(file, "\"" + where + key + "\" is not a text");
    return value.get<std::string>();
}

}  // namespace

engine::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                            engine::Vector2 position, engine::Vector2 anchor) {
    engine::RectTransform* rect = engine::ui::CreateUIObject(name, parent);
    // The pivot stays central whatever the anchor, so position is the offset from the anchor point
    // to the rectangle's centre.
    rect->SetAnchorsAndPivot(anchor, anchor, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::RectTransform* Fill(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* rect = engine::ui::CreateUIObject(name, parent);
    engine::ui::Stretch(rect);
    return rect;
}

engine::Image* Shape(engine::RectTransform* rect, engine::Color color, float radius) {
    auto* image = rect->gameObject->AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = radius;
    // Off for each drawn piece, so decoration cannot block touches. A caller that wants a blocker
    // turns it back on afterwards, as the title's veil does.
    image->raycastTarget = false;
    return image;
}

engine::Image* Circle(engine::RectTransform* rect, engine::Color color) {
    engine::Image* image = Shape(rect, color);
    image->sprite = "Circle";
    return image;
}

engine::Image* Picture(engine::RectTransform* rect, const std::string& sprite) {
    engine::Image* image = Shape(rect, engine::Color::white());
    image->sprite = sprite;
    image->preserveAspect = true;
    return image;
}

engine::Text* Label(const std::string& name, const std::string& text, engine::Transform* parent,
                    engine::Vector2 size, engine::Vector2 position, const LabelStyle& style) {
    engine::RectTransform* rect = Node(name, parent, size, position);
    auto* label = rect->gameObject->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = style.size;
    label->color = style.color;
    label->bold = style.bold;
    label->alignment = style.alignment;
    // The text stays on one line; size does not make it break.
    label->wrap = false;
    label->raycastTarget = false;
    // Needs a visible colour as well as a width, so the default style adds no outline component.
    if (style.outline.a > 0 && style.outlineWidth > 0) {
        auto* outline = rect->gameObject->AddComponent<engine::Outline>();
        outline->effectColor = style.outline;
        outline->effectDistance = {style.outlineWidth, -style.outlineWidth};
    }
    return label;
}

std::filesystem::path BootFile() {
    return CSVReader::AssetsFolder() / "boot.json";
}

BootTexts LoadBootTexts(const std::filesystem::path& file, const std::string& language) {
    Json json = ReadJson(file);
    const Json& texts = Member(json, "texts", file, "");
    // Used for messages only; the lookup itself goes through texts and then the language. A
    // language with no entry throws, with no fallback to English.
    std::string where = "texts." + language + ".";
    const Json& own = Member(texts, language, file, "texts.");
    return {TextOf(own, "loading", file, where), TextOf(own, "tapToStart", file, where)};
}

std::shared_ptr<const engine::AnimatorController> LoadSplashAnimation(const std::filesystem::path& file) {
    Json json = ReadJson(file);
    const Json& splash = Member(json, "splash", file, "");
    // FromJson takes text, so the member is written back out first. Its invalid_argument is turned
    // into a ContentError that names the file.
    try {
        return std::make_shared<const engine::AnimatorController>(
            engine::AnimatorController::FromJson(splash.dump()));
    } catch (const std::invalid_argument& error) {
        Fail(file, std::string("splash: ") + error.what());
    }
}

std::string PlayerLanguage() {
    return LoadManager::instance ? LoadManager::instance->player.language : "English";
}

}  // namespace content::boot
