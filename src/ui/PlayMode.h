#pragma once
// The play layout's side columns and its Setting, Quest and Board buttons. The HUD slides the
// columns out when it leaves the play layout (lrInActive) and back in when it returns
// (lrActive).

#include <memory>

#include "engine/Component.h"
#include "engine/Events.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

class PlayMode : public engine::Component {
public:
    static constexpr float hiddenOffset = 300;  // how far the columns leave to each side

    engine::RectTransform* l_Mid = nullptr;
    engine::RectTransform* r_Mid = nullptr;
    engine::Action<> lrActive;
    engine::Action<> lrInActive;
    engine::Button* setting = nullptr;
    engine::Button* quest = nullptr;
    engine::Button* board = nullptr;

    // The first enable wires the callbacks and the buttons, once.
    void OnEnable() override;

    void ActiveMid();
    void InActiveMid();
    // Both columns to anchored x (left, right) together over time seconds; a new slide
    // replaces one still running.
    void SlideMid(float left, float right, float time);

private:
    std::shared_ptr<engine::Sequence> slide;
    bool wired = false;
};
