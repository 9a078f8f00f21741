/*
 * Builds the card as a small widget tree and stores its button, picture and labels in an
 * UpgradePanel component on the root. The texts start empty, and no click handler is attached to
 * the card here. The list button is wired on the spot.
 */
#include "content/scene/UpgradePanelWidget.h"

#include "content/hud/HudWidgets.h"
#include "economy/Managers.h"
#include "engine/GameObject.h"
#include "ui/UpgradePanel.h"

namespace content {

namespace {

using widgets::LabelLook;
using widgets::Place;

const engine::Color kInk = engine::Color::Hex(0x4A3426);
const engine::Color kCard = engine::Color::Hex(0xFFF6E4);
const engine::Color kGold = engine::Color::Hex(0xF2B630);

}  // namespace

UpgradePanel* BuildUpgradePanel(engine::Transform* parent) {
    engine::RectTransform* root =
        widgets::Node("Upgrade Panel", parent, Place::At({0, 0}, {620, 190}, {30, 250}));
    auto* panel = root->gameObject->AddComponent<UpgradePanel>();

    widgets::PanelLook look;
    look.fill = kCard;
    look.rim = kInk;
    engine::RectTransform* face = widgets::Panel("Card", root, Place::Fill(), look);
    // The button sits on the card and not on the root, so the list button, a sibling of the card,
    // stays outside its area.
    panel->upgrade_Button = face->gameObject->AddComponent<engine::Button>();

    panel->img = widgets::Icon("", face, Place::At({0, 0.5f}, {150, 150}, {20, 0}));
    LabelLook name{26, kInk, engine::TextAnchor::UpperLeft, false};
    panel->builder_Name = widgets::Label("Name", "", face, Place::At({0, 1}, {300, 130}, {180, -14}), name);
    LabelLook level{30, kInk, engine::TextAnchor::MiddleRight, true};
    panel->builder_Level = widgets::Label("Level", "", face, Place::At({1, 1}, {120, 40}, {-20, -16}), level);
    LabelLook cost{38, kGold, engine::TextAnchor::MiddleRight, true, true};
    panel->builder_UpgradeCost =
        widgets::Label("Cost", "", face, Place::At({1, 0}, {200, 50}, {-20, 16}), cost);

    // Opens the full upgrade list.
    engine::RectTransform* list = widgets::Node("List", root, Place::At({1, 1}, {80, 80}, {40, 40}));
    widgets::AddImage(list, kGold, 40);
    // The handler keeps a plain pointer to the panel. Button and panel hang under the same root,
    // which keeps the pointer valid while the button can be pressed.
    list->gameObject->AddComponent<engine::Button>()->onClick.Add(
        [panel] { panel->UpgradePanelBt(DarazaZorude::Managers::scroll_Upgrade); });
    return panel;
}

}  // namespace content
