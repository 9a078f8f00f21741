#pragma once
// "Tap to start": hidden until the title takes a tap, then breathing between faint and full.

#include "engine/Component.h"

class TitleEffect;

namespace engine {
class CanvasGroup;
}

namespace content::boot {

class TapPrompt : public engine::Component {
public:
    static constexpr float kBreathsPerSecond = 0.8f;

    TitleEffect* title = nullptr;
    engine::CanvasGroup* group = nullptr;  // over the prompt's label and its pill

    void Update() override;

private:
    double shownSince = -1;
};

}  // namespace content::boot
