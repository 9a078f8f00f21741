#pragma once
// The quest popup ("Quest", from the HUD's quest button): the current quest's text, its reward
// and a progress bar; Confirm, enabled once the target is reached, pays the reward and moves
// the chain on. Once every quest is done it says so and Confirm stays off.

#include "ui/SpawnPopup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MainQuest;

class QuestPop : public SpawnPopup {
public:
    QuestPop() { popup = Popup::Quest; }

    engine::Image* rewardImage = nullptr;
    engine::Text* rewardText = nullptr;
    engine::Image* progressBar = nullptr;  // filled by progress / target
    engine::Text* progressText = nullptr;  // "12/10"

    // Base texts, then the quest's: run every time the popup is shown.
    void GetText() override;
    // The current quest's texts, progress and Confirm (its check runs first).
    void Refresh();

private:
    void ShowDone(const MainQuest& chain);
};
