/*
 * Draws the quest popup from the main quest chain. Each Refresh unbinds the confirm button, then
 * shows either the current quest or the finished state; the chain is handed Refresh as a callback,
 * so the popup can redraw itself after a reward.
 */
#include "progression/QuestPop.h"

#include "economy/BigIntegerManager.h"
#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/MainQuest.h"

namespace {

float Ratio(const Amount& part, const Amount& whole) {
    const float total = whole.ToFloat();
    // A target of zero counts as full and is never divided by; 5 of 20 gives 0.25.
    return total > 0 ? part.ToFloat() / total : 1.f;
}

}  // namespace

void QuestPop::GetText() {
    SpawnPopup::GetText();
    Refresh();
}

void QuestPop::Refresh() {
    MainQuest* chain = LoadManager::instance ? LoadManager::instance->mainQuest : nullptr;
    // Unbound before the early returns, so no earlier quest's handler stays on the button once the
    // chain is done.
    if (enter) enter->onClick.RemoveAll();
    if (!chain) return;
    MainQuest::Quest* quest = chain->Current();
    if (!quest) {
        ShowDone(*chain);
        return;
    }
    quest->Init();
    chain->OnReward(enter, [this] { Refresh(); });
    const auto row = static_cast<std::size_t>(chain->QuestLevel());
    if (mainText) mainText->text = CSVReader::quest.Text(row, "TEXT");
    if (rewardImage) {
        // ShowDone hides this image, so it has to be switched on again here.
        rewardImage->gameObject->SetActive(true);
        rewardImage->sprite = quest->rewardSprite;
    }
    if (rewardText) rewardText->text = quest->getReward;
    if (progressBar) progressBar->SetFillAmount(Ratio(quest->big_CurrentIndex, quest->big_MaxIndex));
    if (progressText)
        progressText->text =
            BigIntegerManager::GetUnit(quest->big_CurrentIndex) + "/" + BigIntegerManager::GetUnit(quest->big_MaxIndex);
    // Compares the amounts themselves, not the bar's rounded float.
    if (enter) enter->interactable = quest->big_CurrentIndex >= quest->big_MaxIndex;
}

void QuestPop::ShowDone(const MainQuest& chain) {
    // The quest table's row after the last quest says that the chain is done.
    if (mainText) mainText->text = CSVReader::quest.Text(chain.quests.size(), "TEXT");
    if (rewardImage) rewardImage->gameObject->SetActive(false);
    if (rewardText) rewardText->text = "";
    if (progressBar) progressBar->SetFillAmount(1);
    if (progressText) progressText->text = "";
    if (enter) enter->interactable = false;
}
