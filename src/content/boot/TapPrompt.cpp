#include "content/boot/TapPrompt.h"

#include <cmath>
#include <numbers>

#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/TitleEffect.h"

namespace content::boot {

void TapPrompt::Update() {
    if (!title || !group) return;
    if (!title->AcceptsTap()) {
        group->alpha = 0;
        shownSince = -1;
        return;
    }
    if (shownSince < 0) shownSince = engine::Time::time();
    double phase = (engine::Time::time() - shownSince) * kBreathsPerSecond * 2 * std::numbers::pi;
    // Starts faint and rises, so the prompt eases in rather than popping up.
    group->alpha = static_cast<float>(0.6 - 0.4 * std::cos(phase));
}

}  // namespace content::boot
