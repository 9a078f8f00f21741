// The loading scene "Load": a small island under a sunny sky, the game's name, and the bar
// that fills while the game scene loads, a gold coin riding its end.

#include "content/GameContent.h"
#include "content/boot/BootPieces.h"
#include "content/boot/BootScenes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "ui/LoadScene.h"

namespace content::boot {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

const Color kSky = Color::Hex(0x8FD8F2);
const Color kSea = Color::Hex(0x2E9BD6);
const Color kFoam = Color::Hex(0xE9F8FF);
const Color kSun = Color::Hex(0xFFE27A);
const Color kCloud = Color::Hex(0xFFFFFF, 0.9f);
const Color kSand = Color::Hex(0xF4D89A);
const Color kGrass = Color::Hex(0x6CC551);
const Color kWall = Color::Hex(0xFFF3D6);
const Color kRoof = Color::Hex(0xE5544B);
const Color kTrunk = Color::Hex(0x9A6334);
const Color kLeaf = Color::Hex(0x3FA34D);
const Color kRim = Color::Hex(0x8A5A2B);
const Color kTrack = Color::Hex(0xFFF7E3);
const Color kFill = Color::Hex(0x7ED957);
const Color kText = Color::white();
const Color kTextRim = Color::Hex(0x1F5F8B);
// Shared by the slider and its rim, so both follow a change of size.
constexpr Vector2 kBarSize{760, 64};

// Same as Node, but the anchor must be given, for pieces tied to a place on the screen and not to
// their parent's centre.
RectTransform* At(const std::string& name, RectTransform* parent, Vector2 size, Vector2 position,
                  Vector2 anchor) {
    return Node(name, parent, size, position, anchor);
}

// Every size and offset is multiplied by scale, so the shape keeps its proportions: at 0.75 the
// base is 225 by 60 with radius 30, still a full pill. The position counts from the top centre, so
// a negative y moves the cloud down.
void Cloud(RectTransform* sky, Vector2 at, float scale) {
    RectTransform* cloud = At("Cloud", sky, {300 * scale, 120 * scale}, at, {0.5f, 1});
    Shape(Node("Base", cloud, {300 * scale, 80 * scale}, {0, -20 * scale}), kCloud, 40 * scale);
    Circle(Node("Puff", cloud, {130 * scale, 130 * scale}, {-50 * scale, 5 * scale}), kCloud);
    Circle(Node("Puff", cloud, {160 * scale, 160 * scale}, {40 * scale, 15 * scale}), kCloud);
}

// Later siblings draw over earlier ones, so the calls run from back to front: sky, sun, clouds,
// sea, island.
void Scenery(RectTransform* root) {
    Shape(Fill("Sky", root), kSky);
    // Anchored to the top right corner, so both offsets are negative to bring it into view. The
    // glow shares the sun's centre and comes first, leaving a ring 60 units wide around it.
    Circle(At("Sun Glow", root, {360, 360}, {-200, -260}, {1, 1}), Color::Hex(0xFFF2B0, 0.6f));
    Circle(At("Sun", root, {240, 240}, {-200, -260}, {1, 1}), kSun);
    Cloud(root, {-250, -380}, 1.f);
    Cloud(root, {280, -760}, 0.75f);

    RectTransform* sea = engine::ui::CreateUIObject("Sea", root);
    // The anchors span the full width and the lowest 42 percent of the height. With a zero size
    // delta the sea is exactly that area on any screen shape.
    sea->SetAnchors({0, 0}, {1, 0.42f});
    sea->SetSizeDelta({0, 0});
    sea->SetAnchoredPosition({0, 0});
    Shape(sea, kSea);
    // Seven strokes, 160 apart, in two staggered rows below the sea's top edge: i = 0 lands at
    // (-480, -40), i = 1 at (-320, -100) and i = 6 at (480, -40).
    for (int i = 0; i < 7; ++i)
        Shape(At("Foam", sea, {110, 16}, {-480 + i * 160.f, -40 - (i % 2) * 60.f}, {0.5f, 1}), kFoam, 8);

    // Anchored at 0.42, the same height as the sea's top edge, so the island stays on the horizon
    // whatever the screen height. Change the two together.
    RectTransform* island = At("Island", root, {520, 360}, {0, 30}, {0.5f, 0.42f});
    Shape(Node("Sand", island, {520, 120}, {0, -120}), kSand, 60);
    Shape(Node("Grass", island, {420, 90}, {0, -92}), kGrass, 45);
    Shape(Node("Trunk", island, {26, 170}, {150, -10}), kTrunk, 12);
    Circle(Node("Leaves", island, {150, 110}, {150, 80}), kLeaf);
    Shape(Node("Wall", island, {150, 120}, {-60, -10}), kWall, 10);
    // A square turned by 45 degrees, so its upper corner makes the gable. Its half diagonal is
    // about 85, so it reaches down to about y = -30, over the wall; the door, whose top is at 0,
    // must be added after it to stay in front.
    RectTransform* roof = Node("Roof", island, {120, 120}, {-60, 55});
    roof->SetLocalEulerAngles({0, 0, 45});
    Shape(roof, kRoof, 14);
    Shape(Node("Door", island, {44, 70}, {-60, -35}), kRim, 18);
}

// Takes the factory's slider and restyles it into a display that only code moves.
engine::Slider* Bar(RectTransform* root) {
    engine::Slider* bar = engine::ui::CreateSlider("Progress Bar", root, kBarSize);
    RectTransform* rect = dynamic_cast<RectTransform*>(bar->transform());
    rect->SetAnchorsAndPivot({0.5f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    // A rim behind the track, drawn first.
    RectTransform* rim = Node("Rim", rect, kBarSize + Vector2{20, 20});
    rim->SetSiblingIndex(0);
    // The rim is 780 by 84, and 64 / 2 + 10 = 42 is half its height, which gives it fully round
    // ends like a pill.
    Shape(rim, kRim, kBarSize.y / 2 + 10);
    // Covers the images the slider came with, which were not made through Shape.
    for (auto* image : rect->gameObject->GetComponentsInChildren<engine::Image>())
        image->raycastTarget = false;
    // These lookups rely on the child names that CreateSlider gives, so they must change along
    // with it.
    rect->Find("Background")->gameObject->GetComponent<engine::Image>()->color = kTrack;
    rect->Find("Fill Area")->Find("Fill")->gameObject->GetComponent<engine::Image>()->color = kFill;
    auto* handle = bar->handleRect->gameObject->GetComponent<engine::Image>();
    handle->sprite = "Coin";
    handle->preserveAspect = true;
    bar->handleRect->SetSizeDelta({110, 56});
    // The bar shows the load; the player does not drag it.
    bar->interactable = false;
    // A bar that is not interactable shows its disabled tint; white keeps the coin's own colours.
    bar->colors.disabledColor = Color::white();
    // Starts empty without telling any listener of a change.
    bar->SetValueWithoutNotify(0);
    return bar;
}

}  // namespace

// The texts are read partway through, so a missing or faulty boot.json throws ContentError before
// the loader exists and no game load is started.
void BuildLoadingScene(engine::Engine& engine) {
    engine.renderSettings.backgroundColor = kSky;
    engine::ui::CreateEventSystem();
    engine::Canvas* canvas = engine::ui::CreateCanvas("Loading");
    RectTransform* root = canvas->rectTransform();
    Scenery(root);

    LabelStyle name{120, kText, true, kTextRim, 10};
    RectTransform* heading = At("Heading", root, {1000, 170}, {0, 0}, {0.5f, 0.72f});
    Label("Name", "Island Village", heading, {1000, 170}, {0, 0}, name);

    BootTexts texts = LoadBootTexts(BootFile(), PlayerLanguage());
    LabelStyle hint{54, kText, true, kTextRim, 3.5f};
    // Shares the bar's anchor at 0.2 and sits 90 above it. The caption's lower edge is then at 45,
    // just clear of the rim's top at 42.
    RectTransform* caption = At("Caption", root, {1000, 90}, {0, 90}, {0.5f, 0.2f});
    Label("Text", texts.loading, caption, {1000, 90}, {0, 0}, hint);

    engine::Slider* bar = Bar(root);
    engine::GameObject* loader = engine::GameObject::Create("Loader");
    // Kept inactive while the scene name and the bar are assigned, so LoadScene does not wake with
    // them unset.
    loader->SetActive(false);
    auto* load = loader->AddComponent<LoadScene>();
    load->loadScene = kGameScene;
    load->progressBar = bar;
    loader->SetActive(true);
}

}  // namespace content::boot
