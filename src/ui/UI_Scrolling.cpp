/*
 * Keeps a tab's height and colour, the scroll content on show and currentIndex in step. The first
 * enable wires each child of categoryTap as a tab; a press then animates the heights, swaps
 * colours and contents and stores the new index. InActive resets all of it without animation
 * before the panel goes back to the pools, so the next opening starts on tab 0. Tab, label and
 * content are matched by position alone, so their order must agree.
 */
#include "ui/UI_Scrolling.h"

#include "economy/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/PopIn.h"

namespace {

// Changes the height alone; the width is read again at each step, so a change made to it meanwhile
// is kept. The link ties the tween to the tab's life, since both lambdas hold a raw pointer.
std::shared_ptr<engine::Tweener> HeightTo(engine::RectTransform* tab, float height, float duration) {
    auto tween = engine::Tween::To([tab] { return tab->sizeDelta().y; },
                                   [tab](float y) {
                                       tab->SetSizeDelta({tab->sizeDelta().x, y});
                                   },
                                   height, duration);
    tween->SetLink(tab->gameObject->LifeToken());
    return tween;
}

}  // namespace

void UI_Scrolling::OnEnable() {
    // A panel can be enabled many times; a second Init would add the tabs and their click
    // listeners twice.
    if (started) return;
    started = true;
    StartUp();
}

void UI_Scrolling::Init() {
    if (categoryTap) {
        engine::Transform* tabs = categoryTap->transform();
        for (int i = 0; i < tabs->childCount(); ++i) {
            engine::GameObject* tab = tabs->GetChild(i)->gameObject;
            // A child without a RectTransform still gets an entry, with null first, so positions
            // stay equal to sibling indexes.
            categoryDictionary.emplace_back(dynamic_cast<engine::RectTransform*>(tab->transform()),
                                            tab->GetComponent<engine::Image>());
            if (auto* button = tab->GetComponent<engine::Button>()) {
                button->onClick.Add([this, tab] { CategoryButtonListener(tab); });
                button->onClick.Add([] {
                    if (AudioManager::instance) AudioManager::instance->SFXPlay(AudioManager::buttonClick);
                });
            }
        }
    }
    if (exit) exit->onClick.Add([this] { InActive(); });
}

engine::RectTransform* UI_Scrolling::Tab(int index) const {
    if (index < 0 || index >= static_cast<int>(categoryDictionary.size())) return nullptr;
    return categoryDictionary[static_cast<std::size_t>(index)].first;
}

void UI_Scrolling::Colour(int tab, engine::Color color) {
    if (tab < 0) return;
    const auto i = static_cast<std::size_t>(tab);
    if (i < categoryDictionary.size() && categoryDictionary[i].second)
        categoryDictionary[i].second->color = color;
    if (i < categoryText.size() && categoryText[i]) categoryText[i]->color = color;
}

void UI_Scrolling::SetTabHeight(int tab, float height) {
    if (engine::RectTransform* rect = Tab(tab)) rect->SetSizeDelta({rect->sizeDelta().x, height});
}

void UI_Scrolling::ShowContent(int tab) {
    if (tab < 0 || tab >= static_cast<int>(content.size()) || !content[static_cast<std::size_t>(tab)]) return;
    engine::RectTransform* shown = content[static_cast<std::size_t>(tab)];
    shown->SetAnchoredPosition({0, 0});
    shown->gameObject->SetActive(true);
    if (scrollRect) {
        scrollRect->content = shown;
        scrollRect->StopMovement();
    }
}

void UI_Scrolling::CategoryButtonListener(engine::GameObject* pressed) {
    const int index = pressed->transform()->GetSiblingIndex();
    if (index == currentIndex) return;
    engine::RectTransform* oldTab = Tab(currentIndex);
    engine::RectTransform* newTab = Tab(index);
    if (!newTab) return;
    Colour(currentIndex, disableColor);
    Colour(index, enableColor);

    // A press during a running animation starts a new one; the old one plays to its end.
    sequence = engine::Sequence::Create();
    // With the default sizes the new tab dips from 100 to 80, then grows to 120 while the old one
    // drops from 120 to 100.
    sequence->Append(HeightTo(newTab, disableSize - 20, 0.2f));
    if (oldTab) sequence->Append(HeightTo(oldTab, disableSize, 0.2f));
    auto grow = HeightTo(newTab, enableSize, 0.2f);
    oldTab ? sequence->Join(grow) : sequence->Append(grow);

    if (currentIndex >= 0 && currentIndex < static_cast<int>(content.size()) &&
        content[static_cast<std::size_t>(currentIndex)])
        content[static_cast<std::size_t>(currentIndex)]->gameObject->SetActive(false);
    ShowContent(index);
    currentIndex = index;
}

void UI_Scrolling::Active() {
    PopIn(*this, popIn);
}

void UI_Scrolling::InActive() {
    // Killed before the heights are set, or its remaining steps would write over them.
    if (sequence) sequence->Kill();
    sequence.reset();
    if (currentIndex >= 0 && currentIndex < static_cast<int>(content.size()) &&
        content[static_cast<std::size_t>(currentIndex)])
        content[static_cast<std::size_t>(currentIndex)]->gameObject->SetActive(false);
    // The order matters when tab 0 is already current: it gets the unselected look first and the
    // selected one last, and its content is hidden, then shown again.
    SetTabHeight(currentIndex, disableSize);
    Colour(currentIndex, disableColor);
    SetTabHeight(0, enableSize);
    Colour(0, enableColor);
    ShowContent(0);
    currentIndex = 0;
    if (auto* pools = DarazaZorude::Managers::instance)
        pools->ReturnScroll(gameObject);
    else
        gameObject->SetActive(false);
}
