// The publisher's splash: the Quillory mark (a white quill on an ink-blue disc, its nib dipped
// in gold) and the name, on paper, fading in and out while the loading scene loads behind it.

#include "content/boot/BootPieces.h"
#include "content/boot/BootScenes.h"
#include "economy/LoadManager.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/Platform.h"
#include "engine/ui/UiFactory.h"
#include "publisher/PublisherServices.h"
#include "ui/AsyncSceneTransfer.h"
#include "ui/QuillorySplash.h"

namespace content::boot {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

const Color kPaper = Color::Hex(0xFFF8EC);
const Color kInk = Color::Hex(0x3A2E8C);
const Color kInkLight = Color::Hex(0x5B4FC4);
const Color kQuill = Color::white();
const Color kVane = Color::Hex(0xDCD7FF);
const Color kGold = Color::Hex(0xFFC23C);
constexpr int kSplashOrder = 100;  // over the loading screen it fades out on
constexpr float kQuillTilt = -38;

RectTransform* Tilted(const std::string& name, RectTransform* parent, Vector2 size, Vector2 at,
                      float degrees) {
    RectTransform* rect = Node(name, parent, size, at);
    rect->SetLocalEulerAngles({0, 0, degrees});
    return rect;
}

// The mark: a disc, and on it a quill leaning right with its nib at the lower left.
engine::Image* Mark(RectTransform* logo) {
    RectTransform* disc = Node("Mark", logo, {340, 340}, {0, 150});
    Circle(Node("Halo", disc, {380, 380}), Color::Hex(0x3A2E8C, 0.12f));
    engine::Image* face = Circle(Node("Disc", disc, {340, 340}), kInk);
    Circle(Node("Shine", disc, {250, 250}, {-22, 26}), kInkLight);

    RectTransform* quill = Tilted("Quill", disc, {300, 300}, {8, 6}, kQuillTilt);
    Shape(Node("Vane", quill, {96, 250}, {0, 22}), kQuill, 48);
    Shape(Node("Vane Inner", quill, {40, 200}, {16, 34}), kVane, 20);
    Shape(Node("Shaft", quill, {9, 250}, {-2, 8}), kInk, 4);
    RectTransform* nib = Tilted("Nib", quill, {34, 34}, {-2, -112}, 45);
    Shape(nib, kGold, 5);
    Circle(Node("Ink Drop", disc, {34, 34}, {-82, -108}), kGold);
    return face;
}

void Wordmark(RectTransform* logo) {
    LabelStyle name{150, kInk};
    Label("Name", "Quillory", logo, {900, 190}, {0, -120}, name);
    Shape(Node("Underline", logo, {220, 14}, {0, -215}), kGold, 7);
}

engine::Animator* Animation(engine::GameObject* splash, engine::CanvasGroup* whole, RectTransform* logo,
                            engine::CanvasGroup* logoGroup) {
    auto* animator = splash->AddComponent<engine::Animator>();
    animator->Bind("canvas.alpha", [whole](float a) { whole->alpha = a; });
    animator->Bind("logo.alpha", [logoGroup](float a) { logoGroup->alpha = a; });
    animator->Bind("logo.scale", [logo](float s) { logo->SetLocalScale({s, s, 1}); });
    animator->SetController(LoadSplashAnimation(BootFile()));
    return animator;
}

// The records outlive every scene: made here, before the game scene, and kept.
void StartPersistence() {
    if (!LoadManager::instance) engine::GameObject::Create("LoadManager")->AddComponent<LoadManager>();
    engine::Platform::SetPackageIdentifier("com.quillory.islandvillage");
    Quillory::PublisherServices::Ensure();
}

}  // namespace

void BuildSplashScene(engine::Engine& engine) {
    engine.renderSettings.backgroundColor = kPaper;
    engine::ui::CreateEventSystem();
    StartPersistence();

    engine::Canvas* canvas = engine::ui::CreateCanvas("Quillory Splash", kSplashOrder);
    engine::GameObject* splash = canvas->gameObject;
    splash->SetActive(false);  // its components wake once their references are set
    RectTransform* root = canvas->rectTransform();
    engine::Image* paper = Shape(Fill("Paper", root), kPaper);
    paper->raycastTarget = true;  // nothing behind the splash takes a touch
    RectTransform* logo = Node("Logo", root, {900, 700}, {0, 40});
    auto* logoGroup = logo->gameObject->AddComponent<engine::CanvasGroup>();
    engine::Image* mark = Mark(logo);
    Wordmark(logo);

    auto* whole = splash->AddComponent<engine::CanvasGroup>();
    auto* transfer = splash->AddComponent<AsyncSceneTransfer>();
    transfer->sceneIndex = engine.scenes().GetBuildIndex(kLoadScene);
    auto* component = splash->AddComponent<QuillorySplash>();
    component->_sceneTransfer = transfer;
    component->_canvasGroup = whole;
    component->_logoImage = mark;
    component->_fadeAnimator = Animation(splash, whole, logo, logoGroup);
    splash->SetActive(true);
}

}  // namespace content::boot
