#pragma once
// The pop-in of a panel the pools have just shown: 0.95, 1.05, then 1.0 in 0.15 s each.

#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"

// Replaces the panel's running pop-in (kept in `running`) with a new one.
inline void PopIn(engine::Component& panel, std::shared_ptr<engine::Sequence>& running) {
    if (running) running->Kill();
    running = engine::Sequence::Create();
    running->SetLink(panel.gameObject->LifeToken());
    for (float scale : {0.95f, 1.05f, 1.0f})
        running->Append(engine::DOScale(panel.transform(), scale, 0.15f));
}
