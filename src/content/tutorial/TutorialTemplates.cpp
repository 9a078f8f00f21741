/*
 * Reads the tutorial's guides from JSON, checks them and registers a builder for each under its
 * resource path. The names in the file are resolved through two tables, one of targets and one of
 * operations; loading refuses unknown names, so the builder can look them up without a check. A
 * built guide carries two components: TutorialGuide holds the button and the actions, GuideSpot
 * moves the ring and the text. Finding a target has two stages: a finder runs once when the guide
 * starts and returns a reader, which is then asked each frame where the spot is.
 */
#include "content/tutorial/TutorialTemplates.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "content/hud/HudStyle.h"
#include "content/hud/HudWidgets.h"
#include "content/tutorial/GuideSpot.h"
#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "economy/Managers.h"
#include "economy/scene/GameManager.h"
#include "engine/Camera.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"
#include "progression/TutorialGuide.h"
#include "ui/SpawnPopup.h"
#include "ui/UIManager.h"
#include "ui/WorldIslandCanvas.h"
#include "villagers/CharacterShop.h"

namespace content::tutorial {

namespace {

using DarazaZorude::Managers;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using Json = nlohmann::json;
using Spot = GuideSpot::Spot;
using Reader = std::function<std::optional<Spot>()>;

// A guide made at the scene's top level brings its own canvas, over the HUD and under the ads.
constexpr int kOwnCanvasOrder = 20000;
constexpr float kBubbleWidth = 860, kBubbleHeight = 200;

// ---- where the spots are ----

// A rectangle of a screen-space canvas: its corners are screen pixels.
std::optional<Spot> ScreenSpot(RectTransform* rect) {
    // No result means there is nothing to show this frame: GuideSpot then leaves the ring and the
    // text where they are.
    if (!rect || !rect->gameObject->activeInHierarchy()) return std::nullopt;
    // The bounds start inside out, so the first corner sets both, and the order of the corners
    // does not matter. Corners between x 100 and 300 and y 50 and 90 give centre (200, 70) and
    // size (200, 40).
    Vector3 lo{1e9f, 1e9f, 0}, hi{-1e9f, -1e9f, 0};
    for (const Vector3& c : rect->GetWorldCorners()) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), 0};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), 0};
    }
    return Spot{{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}, {hi.x - lo.x, hi.y - lo.y}};
}

// A rectangle of a world-space canvas, seen through the main camera.
std::optional<Spot> WorldSpot(RectTransform* rect) {
    // The camera is asked for at each reading rather than kept, so a change of main camera is
    // followed.
    engine::Camera* view = engine::Camera::main();
    if (!rect || !view || !rect->gameObject->activeInHierarchy()) return std::nullopt;
    Vector3 lo{1e9f, 1e9f, 0}, hi{-1e9f, -1e9f, 0};
    for (const Vector3& corner : rect->GetWorldCorners()) {
        const Vector3 c = view->WorldToScreenPoint(corner);
        // A corner level with or behind the camera has no usable screen position, and one such
        // corner would spoil the bounds, so the whole spot is given up for this frame.
        if (c.z <= 0) return std::nullopt;
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), 0};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), 0};
    }
    return Spot{{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}, {hi.x - lo.x, hi.y - lo.y}};
}

// Null is accepted and reads as nothing, which lets the targets pass on a failed lookup. The
// reader keeps the bare pointer and does not own the rectangle.
Reader Follow(RectTransform* rect) {
    return [rect] { return ScreenSpot(rect); };
}

RectTransform* RectOf(engine::Component* c) {
    return c ? c->transform()->asRect() : nullptr;
}

// A button of one of the HUD's layouts, by the name the HUD gives it.
RectTransform* LayoutButton(const char* layout, const char* name) {
    // Gives null when there is no UI manager or no match. A layout that matches but lacks the
    // button does not end the search: later modes of the same name are tried too.
    if (!UIManager::instance) return nullptr;
    for (const UIManager::UIMode& mode : UIManager::instance->modes) {
        if (mode.name != layout || !mode.ui_Parent) continue;
        for (engine::Button* button : mode.ui_Parent->GetComponentsInChildren<engine::Button>(true))
            if (button->gameObject->name == name) return RectOf(button);
    }
    return nullptr;
}

// Null while there is no pool manager or no popup is open.
SpawnPopup* OpenPopup() {
    Managers* pools = Managers::instance;
    return pools && pools->currentPopup ? pools->currentPopup->GetComponent<SpawnPopup>() : nullptr;
}

Reader ScreenCentre() {
    return [] {
        // The size is in screen pixels, like that of the other spots. At a canvas scale of 1 the
        // ring becomes 160 + 40 = 200 units wide, the size it is built with. The screen is
        // measured at each reading, so the spot stays in the middle after a resize.
        return std::optional<Spot>(
            Spot{{engine::Screen::width() / 2.f, engine::Screen::height() / 2.f}, {160, 160}});
    };
}

// The names are the file's vocabulary for "target". Each entry is a finder and does its lookup
// when called, not when the table is made. As GuideSpot calls it once, what it looks for must
// exist by the time the guide starts; otherwise the ring stays where it was built.
const std::map<std::string, std::function<Reader()>>& Targets() {
    static const std::map<std::string, std::function<Reader()>> targets{
        {"centre", [] { return ScreenCentre(); }},
        {"ticketBadge",
         [] {
             auto* icon = UIManager::instance ? UIManager::instance->resource_UI.ticket_Icon : nullptr;
             // The icon's parent is taken, so that the ring goes round the whole badge and not
             // just the picture in it.
             return Follow(icon ? icon->parentRect() : nullptr);
         }},
        {"shopSlot0",
         [] {
             Managers* pools = Managers::instance;
             auto* shop = pools && pools->currentScroll ? pools->currentScroll->GetComponent<CharacterShop>() : nullptr;
             // The first add button of the scroll that is open at that moment; an empty list
             // counts as not found.
             return Follow(shop && !shop->addButton.empty() ? RectOf(shop->addButton[0]) : nullptr);
         }},
        {"watchBack", [] { return Follow(LayoutButton(UIManager::watch, "Back")); }},
        {"questButton", [] { return Follow(LayoutButton(UIManager::play, "Quest")); }},
        {"popupEnter",
         [] {
             SpawnPopup* pop = OpenPopup();
             return Follow(pop ? RectOf(pop->enter) : nullptr);
         }},
        {"popupExit",
         [] {
             SpawnPopup* pop = OpenPopup();
             return Follow(pop ? RectOf(pop->exit) : nullptr);
         }},
        {"islandSign",
         [] {
             GameManager* manager = GameManager::instance;
             WorldIslandCanvas* sign = manager && !manager->island.empty() ? manager->island[0].canvas : nullptr;
             // The sign lives in the world, so its board, the parent of the gold text, is read
             // through the camera by WorldSpot and not by Follow.
             RectTransform* board = sign && sign->goldText ? sign->goldText->rectTransform()->parentRect() : nullptr;
             return Reader([board] { return WorldSpot(board); });
         }},
    };
    return targets;
}

// ---- what a guide does ----

using Operation = std::function<void(TutorialGuide&, const std::string&)>;

// Keys must match the file letter for letter, "CameraSwtich" included. Scroll and Popup use the
// argument; the rest ignore it, so one given to them in the file has no effect.
const std::map<std::string, Operation>& Operations() {
    static const std::map<std::string, Operation> operations{
        {"Scroll", [](TutorialGuide& g, const std::string& id) { g.Scroll(id); }},
        {"Popup", [](TutorialGuide& g, const std::string& id) { g.Popup(id); }},
        {"Destroy", [](TutorialGuide& g, const std::string&) { g.Destroy(); }},
        {"AddCharacter", [](TutorialGuide& g, const std::string&) { g.AddCharacter(); }},
        {"CameraSwtich", [](TutorialGuide& g, const std::string&) { g.CameraSwtich(); }},
        {"ReturnPop", [](TutorialGuide& g, const std::string&) { g.ReturnPop(); }},
        {"Garbage", [](TutorialGuide& g, const std::string&) { g.Garbage(); }},
        {"GarbageClear", [](TutorialGuide& g, const std::string&) { g.GarbageClear(); }},
        {"QuestClear", [](TutorialGuide& g, const std::string&) { g.QuestClear(); }},
        {"IslandBuy", [](TutorialGuide& g, const std::string&) { g.IslandBuy(); }},
        {"Island", [](TutorialGuide& g, const std::string&) { g.Island(); }},
        {"EndTutorial", [](TutorialGuide& g, const std::string&) { g.EndTutorial(); }},
    };
    return operations;
}

// ---- reading the file ----

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    // Every loading error goes through here, so each message begins with the file's path. Since it
    // never returns, callers need no else branch after a failed check.
    throw ContentError(file.string() + ": " + what);
}

std::string TextOf(const Json& entry, const char* key, const std::filesystem::path& file, const std::string& where) {
    // The order matters: reading a missing key of a const JSON object is undefined, so contains
    // must come before the brackets. An empty string passes.
    if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string())
        Fail(file, where + ": \"" + key + "\" must be text");
    return entry[key].get<std::string>();
}

GuideData ReadGuide(const Json& entry, const std::filesystem::path& file, std::size_t index) {
    // Until the id is known, messages can name the guide by its place in the list, counted from 0;
    // after that they use the id.
    const std::string where = "guide " + std::to_string(index);
    GuideData guide;
    guide.id = TextOf(entry, "id", file, where);
    const std::string named = "guide \"" + guide.id + "\"";
    guide.target = TextOf(entry, "target", file, named);
    // BuildGuide later calls at() with this name, which would throw in the middle of the game if
    // an unknown one got through.
    if (!Targets().contains(guide.target)) Fail(file, named + ": unknown target \"" + guide.target + "\"");
    guide.next = TextOf(entry, "next", file, named);
    if (!entry.contains("text") || !entry["text"].is_object()) Fail(file, named + ": \"text\" must hold both languages");
    guide.english = TextOf(entry["text"], "English", file, named);
    guide.korean = TextOf(entry["text"], "Korean", file, named);
    if (!entry.contains("actions") || !entry["actions"].is_array() || entry["actions"].empty())
        Fail(file, named + ": \"actions\" must be a list of at least one");
    for (const Json& action : entry["actions"]) {
        // ["Destroy"] becomes the pair ("Destroy", "") and ["Popup", "x"] becomes ("Popup", "x").
        // An empty list, a third item or an item that is not text is refused.
        if (!action.is_array() || action.empty() || action.size() > 2 ||
            !std::all_of(action.begin(), action.end(), [](const Json& v) { return v.is_string(); }))
            Fail(file, named + ": an action is [operation] or [operation, argument]");
        const std::string op = action[0].get<std::string>();
        if (!Operations().contains(op)) Fail(file, named + ": unknown operation \"" + op + "\"");
        guide.actions.emplace_back(op, action.size() > 1 ? action[1].get<std::string>() : "");
    }
    return guide;
}

// All ids are gathered before the links are checked, because a guide may name one that comes later
// in the file.
void CheckChain(const std::vector<GuideData>& guides, const std::filesystem::path& file) {
    std::set<std::string> ids;
    for (const GuideData& g : guides)
        if (!ids.insert(g.id).second) Fail(file, "guide \"" + g.id + "\" is listed twice");
    for (const GuideData& g : guides) {
        // An empty next ends the chain. Paths under "Dynamic/" belong to other templates and are
        // let through without looking them up.
        if (g.next.empty() || g.next.starts_with("Dynamic/")) continue;
        // The prefix is tested first, as substr throws when it starts past the end of the text.
        // "Tutorial/3" is looked up as "3".
        if (!g.next.starts_with(TutorialGuide::kFolder) ||
            !ids.contains(g.next.substr(std::string(TutorialGuide::kFolder).size())))
            Fail(file, "guide \"" + g.id + "\": its next \"" + g.next + "\" is no guide of the file");
    }
    for (const char* entry : {"0", "1", "3", "4"})
        if (!ids.contains(entry)) Fail(file, std::string("the entry guide of level ") + entry + " is missing");
}

// ---- building a guide ----

std::string Language() {
    // English stands in while there is no LoadManager. The language is read when a guide is built,
    // so a guide already on screen keeps its text.
    return LoadManager::instance ? LoadManager::instance->player.language : "English";
}

// Half a second up to 1.12 and half a second back to 1, without end. The link to the object's life
// is what stops a loop that never finishes by itself.
void Pulse(engine::Transform* ring) {
    auto pulse = engine::Sequence::Create();
    pulse->Append(engine::DOScale(ring, 1.12f, 0.5f)->SetEase(engine::Ease::InOutQuad));
    pulse->Append(engine::DOScale(ring, 1.0f, 0.5f)->SetEase(engine::Ease::InOutQuad));
    pulse->SetLoops(-1);
    pulse->SetLink(ring->gameObject->LifeToken());
}

// The hand taps towards the ring's centre and back.
void Point(RectTransform* hand) {
    auto tap = engine::Sequence::Create();
    // The hand is built with no offset from its anchor, so (0, 0) is its resting place, and (-22,
    // 22) moves it up and to the left.
    tap->Append(engine::DOAnchorPos(hand, {-22, 22}, 0.45f)->SetEase(engine::Ease::InOutQuad));
    tap->Append(engine::DOAnchorPos(hand, {0, 0}, 0.45f)->SetEase(engine::Ease::InOutQuad));
    tap->SetLoops(-1);
    tap->SetLink(hand->gameObject->LifeToken());
}

// Also sets scale to the screen pixels per canvas unit, which GuideSpot needs to turn pixel sizes
// into canvas units. Under a parent it comes from the nearest canvas above, or stays 1 if there is
// none.
RectTransform* GuideRoot(const GuideData& data, engine::Transform* parent, float& scale) {
    const std::string name = TutorialGuide::kFolder + data.id;
    if (parent) {
        RectTransform* root = widgets::Node(name, parent, widgets::Place::Fill());
        auto* canvas = root->gameObject->GetComponentInParent<engine::Canvas>();
        scale = canvas ? canvas->scaleFactor() : 1;
        return root;
    }
    engine::Canvas* canvas = engine::ui::CreateCanvas(name, kOwnCanvasOrder);
    scale = canvas->scaleFactor();
    return canvas->rectTransform();
}

// The order of creation matters: the veil comes first, so the spot and the text made after it are
// drawn over it and the ring can still be tapped.
engine::GameObject* BuildGuide(const GuideData& data, engine::Transform* parent) {
    const HudStyle style = HudStyle::Load(HudStyle::DefaultFile(), Language());
    float scale = 1;
    RectTransform* root = GuideRoot(data, parent, scale);
    // The veil takes every touch but the guide's own.
    widgets::AddImage(widgets::Node("Veil", root, widgets::Place::Fill()), engine::Color(0.05f, 0.08f, 0.15f, 0.35f));

    // GuideSpot places and sizes this node, while the tween scales its child "Pulse". Keeping them
    // apart stops the two from overwriting each other, and the hand, a child of the spot, does not
    // swell with the ring.
    RectTransform* spot = widgets::Node("Spot", root, widgets::Place::Centered({200, 200}));
    RectTransform* pulse = widgets::Node("Pulse", spot, widgets::Place::Fill());
    engine::Image* ring = widgets::Icon("Ring", pulse, widgets::Place::Fill());
    ring->color = style.Color("goldPerSecond");
    ring->raycastTarget = true;  // the guide's button takes the tap on its ring
    Pulse(pulse);
    auto* button = spot->gameObject->AddComponent<engine::Button>();
    button->targetGraphic = ring;
    // The hand's fingertip (the top-left of its picture) rests on the ring's lower right.
    RectTransform* hand = widgets::Node("Hand", spot, {{0.85f, 0.15f}, {0.85f, 0.15f}, {0.18f, 0.82f}, {150, 150}, {}});
    // The hand overlaps the ring, so it must let taps through to it.
    widgets::Icon("Hand", hand, widgets::Place::Fill())->raycastTarget = false;
    Point(hand);

    const widgets::PanelLook card = widgets::StyledPanel(style, "panel", 40, 6);
    RectTransform* bubbleRoot =
        widgets::Node("Bubble", root, widgets::Place::Centered({kBubbleWidth, kBubbleHeight}));
    RectTransform* bubble = widgets::Panel("Card", bubbleRoot, widgets::Place::Fill(), card);
    engine::Text* line = widgets::Label("Text", Language() == "Korean" ? data.korean : data.english, bubble,
                                        widgets::Place::Fill(24), {46, style.Color("text")});
    // The card is for reading: with its raycast off, the text never takes a touch itself.
    line->wrap = true;
    line->raycastTarget = false;

    auto* guide = root->gameObject->AddComponent<TutorialGuide>();
    guide->button = button;
    guide->nextTutorial = data.next;
    // Actions are added in the file's order. Each closure copies its operation and argument,
    // because data belongs to the template and not to the guide; the guide pointer refers to the
    // component that holds the closure.
    for (const auto& action : data.actions)
        guide->tutorialKey.Add(
            [guide, run = Operations().at(action.first), argument = action.second] { run(*guide, argument); });
    auto* follow = root->gameObject->AddComponent<GuideSpot>();
    // Must be set before the component's Start, which runs the finder a single time.
    follow->find = Targets().at(data.target);
    follow->highlight = spot;
    follow->bubble = bubbleRoot;
    follow->canvasScale = scale;
    return root->gameObject;
}

}  // namespace

// Gives back the whole list or throws ContentError; a file with one bad guide yields none.
std::vector<GuideData> LoadGuides(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) Fail(file, "cannot be read");
    // With exceptions switched off a syntax error gives a discarded value, so that the message can
    // name the file.
    const Json document = Json::parse(in, nullptr, false);
    if (document.is_discarded()) Fail(file, "is not valid JSON");
    if (!document.is_object() || !document.contains("guides") || !document["guides"].is_array())
        Fail(file, "\"guides\" must be a list");
    std::vector<GuideData> guides;
    for (std::size_t i = 0; i < document["guides"].size(); ++i)
        guides.push_back(ReadGuide(document["guides"][i], file, i));
    CheckChain(guides, file);
    return guides;
}

// The file is read and checked in full even if its guides are registered already. The builder
// copies its guide, since the loaded list is gone once this returns.
void RegisterTutorialTemplates() {
    // A guide already registered (by a test, or by a scene built before) keeps its place.
    for (const GuideData& guide : LoadGuides(CSVReader::AssetsFolder() / kTutorialFile))
        if (!engine::Resources::Exists(TutorialGuide::kFolder + guide.id))
            engine::Resources::Register(TutorialGuide::kFolder + guide.id,
                                        [guide](engine::Transform* parent) { return BuildGuide(guide, parent); });
}

}  // namespace content::tutorial
