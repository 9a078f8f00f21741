/*
 * Keeps one tab painted as enabled and its slot content shown in the shared scroll view. Selecting
 * and resetting both go through Paint and ShowSlots, with currentCategoryIndex remembering which
 * tab to clear next time.
 */
#include "ui/CreateMode.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"

bool CreateMode::HasCategory(int num) const {
    // The index must fit both lists, since it picks a tab and its slots together.
    if (num >= 0 && num < static_cast<int>(category.size()) && num < static_cast<int>(slots.size()))
        return true;
    engine::LogWarning("CreateMode: there is no category " + std::to_string(num) + " to select");
    return false;
}

void CreateMode::Paint(int num, engine::Color image, engine::Color text) {
    engine::Image* tab = category[num];
    if (!tab) return;
    tab->color = image;
    if (auto* label = tab->gameObject->GetComponentInChildren<engine::Text>(true)) label->color = text;
}

void CreateMode::ShowSlots(int num) {
    engine::RectTransform* content = slots[num];
    if (slotScroll) slotScroll->content = content;
    if (!content) return;
    content->SetAnchoredPosition({0, 0});
    content->gameObject->SetActive(true);
}

void CreateMode::SelectCategory(int num) {
    // The current index is public and is used on both lists too, so it gets the same check.
    if (!HasCategory(num) || !HasCategory(currentCategoryIndex)) return;
    // The old tab is cleared before the new one is painted, so selecting the current tab again
    // leaves it enabled and its slots shown.
    Paint(currentCategoryIndex, disableColor, disableColorText);
    Paint(num, enableColor, enableColorText);
    if (engine::RectTransform* old = slots[currentCategoryIndex]) old->gameObject->SetActive(false);
    currentCategoryIndex = num;
    ShowSlots(num);
}

void CreateMode::ResetCategory() {
    if (!HasCategory(0)) return;
    // A bad current index skips only the clearing; the first tab is still selected.
    if (HasCategory(currentCategoryIndex)) {
        Paint(currentCategoryIndex, disableColor, disableColorText);
        if (engine::RectTransform* old = slots[currentCategoryIndex]) old->gameObject->SetActive(false);
    }
    if (categoryContent) categoryContent->SetAnchoredPosition({0, 0});
    ShowSlots(0);
    Paint(0, enableColor, enableColorText);
    currentCategoryIndex = 0;
}

void CreateMode::OnDisable() {
    if (!gameObject->IsDestroyed()) ResetCategory();
}
