#pragma once
// The upgrade list (scroll panel "Upgrade"): one row per island with its house's level, yield
// and cycle time, the house upgrade (gold), the minion button (happiness) and the bonus lines;
// and a tab of subjects, a one-time +50 % yield per island from house level 50 on.
//
// Every list is indexed by island number with one entry per island of the map. A row is wired
// to its house once: at the panel's first opening for the islands owned then, and by AddButton
// for an island opened later. Every opening rebuilds all texts from the records.

#include <optional>
#include <string>
#include <vector>

#include "engine/Events.h"
#include "ui/UI_Scrolling.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class Builder;

class UI_Upgrade : public UI_Scrolling {
public:
    static constexpr int kMaxMinions = 5;
    static constexpr int kSubjectLevel = 50;
    static constexpr int kSubjectPercent = 50;

    std::vector<engine::GameObject*> panel;  // cover over a row not bought yet
    std::vector<engine::Button*> buildingUpgradeBt;
    std::vector<engine::Button*> minionUpgradeBt;
    std::vector<engine::Text*> mainText;
    std::vector<engine::Text*> statusText;
    std::vector<engine::Text*> islandText;
    std::vector<engine::Text*> minionText;
    std::vector<engine::Text*> level_Text;
    std::vector<engine::Text*> minionCount_Text;
    std::vector<engine::Text*> islandGold;
    std::vector<engine::Text*> minionGold;
    std::vector<engine::GameObject*> subjectLockImg;
    std::vector<engine::Button*> subjectBuyButton;
    std::vector<engine::Image*> subjectButtonLockIcon;
    std::vector<engine::Text*> subjectMainText;
    std::vector<engine::Text*> subjectButtonText;
    std::vector<std::string> subjectPrice;  // decimal amounts
    std::string coinSprite = "Coin";
    int subjectButtonNumber = 0;

    // Follows the game manager's newly opened islands while it lives.
    void Awake() override;
    void OnDestroy() override;
    // Start-up on the first enable, then SetUI on every enable.
    void OnEnable() override;

    void SetUI();
    void SetText();
    void BuilderStatusCheck();
    void MinionStatusCheck();
    // Bound to the subject tab.
    void SubjectCategory();
    // Bound to subjectBuyButton[i].
    void CreateSubject(int i);
    void SubjectEffect();
    // A newly opened island's row.
    void AddButton(int i);

    // Texts of one row, as SetText writes them; for the checks and the tests.
    static std::string MainLine(int i, const std::string& gold, float seconds);
    static std::string StatusLines(int i, int bonusGold, int costDiminish);
    static std::string IslandLine(int i, const std::string& gold);
    static std::string MinionLine(int i);
    // The cycle time as the list shows it: its shortest form ("5", "4.5").
    static std::string Seconds(float seconds);

protected:
    void StartUp() override;

private:
    void Wire(int i);
    void RowTexts(int i);
    Builder* House(int i) const;
    bool started = false;
    std::vector<bool> wired;
    std::optional<engine::ListenerId> opened;
};
