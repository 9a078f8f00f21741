/*
 * Fills in the reward popup's amount, its confirm action and its two-line button caption.
 */
#include "progression/RewardPop.h"

#include "economy/CSVReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void RewardPop::AddButton(std::function<void()> action, const std::string& text) {
    if (rewardText) rewardText->text = text;
    if (!enter) return;
    enter->onClick.RemoveAll();
    enter->onClick.Add(std::move(action));
}

void RewardPop::GetText() {
    SpawnPopup::GetText();
    if (!enterText) return;
    // The popup's number picks the rows; it must be at least 2, or the unsigned subtraction wraps.
    const auto row = static_cast<std::size_t>(popup);
    enterText->text = CSVReader::language.Text(row - 2, "POP ENTER") + kVideoLine + "<size=25>" +
                      CSVReader::language.Text(row - 1, "POP ENTER") + "</size>";
}
