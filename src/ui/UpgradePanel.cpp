/*
 * Shows one house offer and scales the panel in and out. ChangeTarget stores and displays an offer
 * but leaves the click action alone; that is held by id in upgrade_Actionkey and has to come off
 * through Remove_UpgradeKey before another is attached, or one press would run both.
 */
#include "ui/UpgradePanel.h"

#include "economy/BigIntegerManager.h"
#include "economy/Managers.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UpgradePanel::IsActivation(bool on) {
    // A new show or hide replaces one still running, so the last call decides.
    if (scaleTween) scaleTween->Kill();
    if (on) {
        gameObject->SetActive(true);
        scaleTween = engine::DOScale(transform(), 1.0f, 0.25f);
        return;
    }
    scaleTween = engine::DOScale(transform(), 0.0f, 0.25f);
    // Switched off only at the end, so the shrinking stays visible.
    scaleTween->OnComplete([this] { gameObject->SetActive(false); });
}

void UpgradePanel::ChangeTarget(const Amount& cost, const std::string& name, int level,
                                const std::string& sprite) {
    if (img) img->sprite = sprite;
    // The exact amount stays here for comparison; the label gets only the unit text.
    builder_Cost = cost;
    if (builder_Name) builder_Name->text = name;
    if (builder_Level) builder_Level->text = "Lv." + std::to_string(level);
    if (builder_UpgradeCost) builder_UpgradeCost->text = BigIntegerManager::GetUnit(cost);
}

void UpgradePanel::Remove_UpgradeKey() {
    if (!upgrade_Actionkey) return;
    // Removes by id, so other listeners on the button stay.
    if (upgrade_Button) upgrade_Button->onClick.Remove(*upgrade_Actionkey);
    upgrade_Actionkey.reset();
}

void UpgradePanel::UpgradePanelBt(const std::string& popupName) {
    if (auto* pools = DarazaZorude::Managers::instance)
        pools->SpawnScroll(popupName);
    else
        engine::LogError("upgrade panel: no object pools to open \"" + popupName + "\" from");
}
