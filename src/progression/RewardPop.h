#pragma once
// The reward popup of a box: the amount offered, and an enter button that says what it costs
// (a short video) under what it gives. Each showing binds the enter button afresh, so a
// confirm runs only the box that opened it this time.

#include <functional>
#include <string>

#include "ui/SpawnPopup.h"

namespace engine {
class Text;
}

class RewardPop : public SpawnPopup {
public:
    static constexpr const char* kVideoLine = "\n      ";  // the caption's second line

    engine::Text* rewardText = nullptr;

    RewardPop() { popup = Popup::Reward; }

    // Shows text as the amount; the enter button from now on runs action and nothing else.
    void AddButton(std::function<void()> action, const std::string& text);
    // The base texts, then the enter caption from the two rows before the popup's own: what
    // the player gets over the small "watch a video" line.
    void GetText() override;
};
