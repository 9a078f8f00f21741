/*
 * Registers builders for three floating reward boxes and their popups, all driven by the kBoxes
 * table. Registration only stores lambdas; a box or popup is built when a builder is called with a
 * parent. BuildBox makes a root with a tap collider and a RewardObject, and a child that carries
 * the mesh, shared by boxes of the same kind. BuildPopup lays out a hidden card and hands its
 * labels and buttons to a RewardPop, with colours from the HudStyle of the player's language.
 */
#include "content/rewards/RewardTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "content/hud/HudStyle.h"
#include "content/hud/HudWidgets.h"
#include "content/meshes/IslandMeshes.h"
#include "content/meshes/PropMeshes.h"
#include "economy/LoadManager.h"
#include "economy/Managers.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/RewardObject.h"
#include "progression/RewardPop.h"

namespace content::rewards {

namespace {

using DarazaZorude::Managers;
using engine::Color;
using engine::Vector3;
using widgets::Place;

// One box: where it rises (clear of the islands and bridges, in the opening view), how it
// sways, what it offers and what its popup shows.
struct BoxKind {
    // Both the object's name and, after "Dynamic/", its resource key; popup does the same after
    // "Popup/".
    const char* name;
    const char* popup;
    RewardKind mesh;
    Vector3 spot;
    Vector3 downRot, upRot;
    // Pointers to members, since the table exists before any box does. BuildBox binds them to the
    // box it has just made.
    void (RewardObject::*onClick)();
    void (RewardObject::*pay)();
    const char* icon;
};

// The registered lambdas refer to these entries, so the table must outlive them, which its static
// storage ensures. A fourth kind also needs a larger meshes array in BuildBox, which is indexed by
// position here.
const std::array<BoxKind, 3> kBoxes{{
    {Managers::goldBox, Managers::goldReward, RewardKind::Gold, {-25, 0, 62}, {7, 0, -5}, {-6, 0, 6},
     &RewardObject::OnClickGold, &RewardObject::GoldReward, "Coin"},
    {Managers::happinessBox, Managers::happinessReward, RewardKind::Happiness, {60, 0, 20}, {-6, 0, 7},
     {6, 0, -5}, &RewardObject::OnClickHappiness, &RewardObject::HappinessReward, "Happiness"},
    {Managers::ticketBox, Managers::ticketReward, RewardKind::Ticket, {-135, 0, -5}, {5, 0, 7}, {-7, 0, -6},
     &RewardObject::OnClickTicket, &RewardObject::TicketReward, "Ticket"},
}};

// The box rides the water with its object 8.5 units under the surface: the sway turns it about
// a point below it, as a buoy rocks, and the bob dips it without sinking it.
constexpr float kLookHeight = kSeaLevel - RewardObject::kFloatHeight;
constexpr float kLookScale = 4.2f;
// In the root's units: the collider sits on the root, so kLookScale does not enlarge it.
constexpr Vector3 kTapBox{12, 13, 12};

engine::GameObject* BuildBox(const BoxKind& kind, std::size_t index, engine::Transform* parent) {
    static std::array<std::shared_ptr<engine::Mesh>, 3> meshes;
    // Built on the first call for this kind and then kept, so later boxes share one mesh and a
    // change to it would show on all of them.
    if (!meshes[index]) meshes[index] = std::make_shared<engine::Mesh>(RewardBoxMesh(kind.mesh));
    engine::GameObject* root = engine::GameObject::Create(kind.name, parent);
    // A negative result, for a layer name that is not known, becomes layer 0.
    root->layer = std::max(0, engine::LayerMask::NameToLayer("Garbage"));
    root->transform()->SetPosition(kind.spot);
    // The mesh on a child: the pools grow and shrink the root between 0 and 1.
    engine::GameObject* look = engine::GameObject::Create("Look", root->transform());
    look->layer = root->layer;
    // Lifts the mesh by the gap between sea level and the float height, so it sits at the water
    // line when the root is at kFloatHeight.
    look->transform()->SetLocalPosition({0, kLookHeight, 0});
    look->transform()->SetLocalScale({kLookScale, kLookScale, kLookScale});
    look->AddComponent<engine::MeshRenderer>(meshes[index]);
    auto* collider = root->AddComponent<engine::BoxCollider>();
    collider->size = kTapBox;
    // Half the height less 2 puts the centre 4.5 above the mesh's origin (13 / 2 - 2), so the tap
    // box reaches from 2 below that origin to 11 above it.
    collider->center = {0, kLookHeight + kTapBox.y / 2 - 2, 0};
    auto* box = root->AddComponent<RewardObject>();
    box->downRot = kind.downRot;
    box->upRot = kind.upRot;
    // The box pointer and the member pointer are copied, because kind is only a parameter here.
    // The action belongs to the same box, so the pointer does not outlast its target.
    box->onClickAction.Add([box, click = kind.onClick] { (box->*click)(); });
    box->rewardAction.Add([box, pay = kind.pay] { (box->*pay)(); });
    return root;
}

// ---- the popup ----

std::string Language() {
    // Asked each time a popup is built; English stands in when there is no LoadManager yet.
    return LoadManager::instance ? LoadManager::instance->player.language : "English";
}

widgets::LabelLook Outlined(const HudStyle& style, float size) {
    return {size, Color::white(), engine::TextAnchor::MiddleCenter, true, true, style.Color("labelOutline")};
}

widgets::PanelLook Look(const HudStyle& style, const std::string& fill, float radius, float rim) {
    return widgets::StyledPanel(style, fill, radius, rim, 10);
}

// The Button sits on the outer node, while its target graphic is the Image of the panel inside.
// The caption starts empty and is handed to pop as enterText, so the text can be set later.
engine::Button* EnterButton(const HudStyle& style, engine::RectTransform* face, RewardPop& pop) {
    engine::RectTransform* root = widgets::Node("Enter", face, Place::At({0.5f, 0}, {560, 150}, {0, 60}));
    engine::RectTransform* body = widgets::Panel("Body", root, Place::Fill(), Look(style, "quest", 75, 5));
    auto* button = root->gameObject->AddComponent<engine::Button>();
    button->targetGraphic = body->gameObject->GetComponent<engine::Image>();
    widgets::Icon("Camera", root, Place::At({0, 0.5f}, {80, 80}, {40, 0}));
    pop.enterText = widgets::Label("Caption", "", root, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-140, 0}, {40, 0}},
                                   Outlined(style, 52));
    return button;
}

engine::GameObject* BuildPopup(const BoxKind& kind, engine::Transform* parent) {
    // Loaded for each popup built, so one that already exists keeps the colours it was made with.
    const HudStyle style = HudStyle::Load(HudStyle::DefaultFile(), Language());
    constexpr float kWidth = 860, kHeight = 820;
    engine::RectTransform* root = widgets::Node(kind.popup, parent, Place::Centered({kWidth, kHeight}, {0, 40}));
    // Switched off before RewardPop is added, so the component does not wake while its labels and
    // buttons are still unset.
    root->gameObject->SetActive(false);
    auto* pop = root->gameObject->AddComponent<RewardPop>();
    // Same size as the root, so the card covers it exactly.
    engine::RectTransform* face = widgets::Panel("Card", root, Place::Centered({kWidth, kHeight}), Look(style, "panel", 56, 8));
    engine::RectTransform* band =
        widgets::Panel("Title", face, Place::At({0.5f, 1}, {560, 110}, {0, 40}), Look(style, "build", 50, 6));
    pop->title = widgets::Label("Title Text", "", band, Place::Fill(8), Outlined(style, 54));
    widgets::ButtonLook close;
    close.sprite = "Close";
    close.rim = Color::white();
    close.face = style.Color("back");
    close.size = 116;
    pop->exit = widgets::RoundButton("Exit", face, {20, 20}, close, {1, 1});
    // The reward itself: its picture in a soft disc and the amount under it.
    widgets::PanelLook disc = Look(style, "slot", 0, 6);
    // Drawn as a circle, which is why the look above is given a corner radius of 0.
    disc.circle = true;
    engine::RectTransform* halo = widgets::Panel("Halo", face, Place::At({0.5f, 1}, {260, 260}, {0, -150}), disc);
    widgets::Icon(kind.icon, halo, Place::Fill(40));
    pop->rewardText = widgets::Label("Reward", "", face, Place::At({0.5f, 1}, {700, 120}, {0, -430}),
                                     {80, style.Color("goldPerSecond"), engine::TextAnchor::MiddleCenter, true, true,
                                      style.Color("labelOutline")});
    // Both pointers name the same label, so text written through one replaces what was written
    // through the other.
    pop->mainText = pop->rewardText;
    pop->enter = EnterButton(style, face, *pop);
    return root->gameObject;
}

}  // namespace

void RegisterRewardTemplates() {
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        const BoxKind& kind = kBoxes[i];
        // kind is captured by reference and refers to the table entry, not to the loop's variable,
        // so it stays valid after the loop. The index i is copied because it changes and then goes
        // away.
        engine::Resources::Register(std::string("Dynamic/") + kind.name,
                                    [&kind, i](engine::Transform* parent) { return BuildBox(kind, i, parent); });
        engine::Resources::Register(std::string("Popup/") + kind.popup,
                                    [&kind](engine::Transform* parent) { return BuildPopup(kind, parent); });
    }
}

}  // namespace content::rewards
