#pragma once
// The HUD's quick-upgrade button: always offers the cheapest house upgrade (the game manager's
// search aims it), upgrades that house when pressed and opens the upgrade list.

#include <optional>
#include <string>

#include "economy/Amount.h"
#include "engine/Component.h"
#include "engine/Events.h"
#include "engine/Tween.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class UpgradePanel : public engine::Component {
public:
    // Larger than any real cost, so that the first search always takes a house.
    Amount builder_Cost = Amount(1000).Pow(201);
    engine::Image* img = nullptr;
    engine::Text* builder_Name = nullptr;
    engine::Text* builder_Level = nullptr;
    engine::Text* builder_UpgradeCost = nullptr;
    engine::Button* upgrade_Button = nullptr;
    // The click action now attached to upgrade_Button for the offered house, if any.
    std::optional<engine::ListenerId> upgrade_Actionkey;

    // true: switched on, grows to scale 1 in 0.25 s; false: shrinks to 0 in 0.25 s, then off.
    void IsActivation(bool on);
    // Offers the house: its picture, cost, info text and level.
    void ChangeTarget(const Amount& cost, const std::string& name, int level, const std::string& sprite);
    void Remove_UpgradeKey();
    // Opens the scroll list of that name ("Upgrade").
    void UpgradePanelBt(const std::string& popupName);

private:
    std::shared_ptr<engine::Tweener> scaleTween;
};
