/*
 * Connects the HUD's two actions to the column slides and the three buttons to pooled popups. Both
 * slides go through SlideMid, which keeps the running sequence in `slide`.
 */
#include "ui/PlayMode.h"

#include <string>

#include "economy/Managers.h"
#include "engine/Log.h"
#include "engine/ui/UiTweens.h"
#include "ui/BoardPop.h"

namespace {

constexpr float kSlideTime = 0.25f;

// The settings and quest popups are later parts of the game; until their components exist
// they are asked for as any pooled panel.
template <typename T>
void Spawn(const char* name) {
    using DarazaZorude::Managers;
    if (!Managers::instance) {
        engine::LogWarning(std::string("PlayMode: no pool manager to show the \"") + name + "\" popup");
        return;
    }
    Managers::instance->SpwanPopup<T>(name);
}

}  // namespace

void PlayMode::OnEnable() {
    // Enabling can happen many times; without this guard a second enable would add the handlers
    // again and one click would ask for two popups.
    if (wired) return;
    wired = true;
    lrActive.Add([this] { ActiveMid(); });
    lrInActive.Add([this] { InActiveMid(); });
    using DarazaZorude::Managers;
    if (setting) setting->onClick.Add([] { Spawn<DarazaZorude::PooledPanel>(Managers::pop_Setting); });
    if (quest) quest->onClick.Add([] { Spawn<DarazaZorude::PooledPanel>(Managers::pop_Quest); });
    if (board) board->onClick.Add([] { Spawn<BoardPop>(Managers::pop_Board); });
}

void PlayMode::ActiveMid() {
    SlideMid(0, 0, kSlideTime);
}

void PlayMode::InActiveMid() {
    // The left column goes to x -300 and the right one to 300, so they part in opposite
    // directions.
    SlideMid(-hiddenOffset, hiddenOffset, kSlideTime);
}

void PlayMode::SlideMid(float left, float right, float time) {
    // Otherwise the old and new sequences would both drive the same x.
    if (slide) slide->Kill();
    slide = engine::Sequence::Create();
    slide->Append(engine::DOAnchorPosX(l_Mid, left, time));
    // Join runs this beside the left column's tween, so the slide takes `time`, not twice that.
    slide->Join(engine::DOAnchorPosX(r_Mid, right, time));
}
