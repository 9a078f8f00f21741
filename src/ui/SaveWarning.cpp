/*
 * Listens for save failures while enabled and shows a banner that a coroutine hides again. The
 * banner is built on the first Show and reused after that, so later calls only activate it and
 * restart the timer.
 */
#include "ui/SaveWarning.h"

#include "economy/LoadManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

void SaveWarning::OnEnable() {
    LoadManager* records = LoadManager::instance;
    if (!records) return;
    // The id is kept so that OnDisable can remove this listener, whose lambda holds `this`.
    listener = records->saveFailed.Add([this](const std::string&) { Show(); });
    if (records->SavingFails()) Show();
}

void SaveWarning::OnDisable() {
    if (LoadManager::instance && listener) LoadManager::instance->saveFailed.Remove(listener);
    // Zero stands for no listener, so a second disable removes nothing.
    listener = 0;
}

void SaveWarning::Show() {
    if (!banner) {
        engine::RectTransform* rect = engine::ui::CreateUIObject("Save Warning", transform());
        // Anchors and pivot sit at the top centre, so the y of -170 below puts the banner's top
        // edge 170 units under its parent's top.
        rect->SetAnchorsAndPivot({0.5f, 1}, {0.5f, 1}, {0.5f, 1});
        rect->SetSizeDelta({900, 72});
        rect->SetAnchoredPosition({0, -170});
        auto* back = rect->gameObject->AddComponent<engine::Image>();
        back->color = engine::Color(0.1f, 0.1f, 0.12f, 0.75f);
        back->raycastTarget = false;
        engine::RectTransform* line = engine::ui::CreateUIObject("Text", rect);
        engine::ui::Stretch(line);
        auto* text = line->gameObject->AddComponent<engine::Text>();
        text->text = kMessage;
        text->fontSize = 40;
        text->color = engine::Color::white();
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->raycastTarget = false;
        banner = rect->gameObject;
    }
    banner->SetActive(true);
    // A timer left running would hide the banner early: shown again after 4 seconds, it would
    // vanish 2 seconds later instead of 6.
    hiding.Stop();
    hiding = StartCoroutine(HideLater());
}

engine::Routine SaveWarning::HideLater() {
    co_await engine::Wait(kShownSeconds);
    if (banner) banner->SetActive(false);
}
