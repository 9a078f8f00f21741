/*
 * Fills and wires the island upgrade rows and the subject tab from the saved island and player
 * records. StartUp ties each owned house's upgrade events to the two status checks; a row's button
 * only invokes such an event, and the listeners refresh the list. SetText writes whole rows and
 * then runs both checks, which colour the prices and switch the buttons by the gold or happiness
 * at hand. A subject is bought in two steps: CreateSubject checks and sends the camera, then
 * SubjectEffect checks again, charges and grants, with the island index passed in
 * subjectButtonNumber.
 */
#include "ui/screens/UI_Upgrade.h"

#include <charconv>

#include "economy/BigIntegerManager.h"
#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "economy/PublicManager.h"
#include "economy/scene/GameManager.h"
#include "engine/CharConv.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "production/Builder.h"
#include "ui/UIManager.h"

using DarazaZorude::Managers;

namespace {

// Opens two tags, colour and size, so every text built on it has to end with "</size></color>";
// kRed and kWhite open one.
const std::string kBlue = "<color=#6DbCFC><size=34> +";
const std::string kRed = "<color=#FF3939>";
const std::string kWhite = "<color=#FFFFFF>";

std::string Lang(int row, const char* key) {
    return CSVReader::language.Text(static_cast<std::size_t>(row), key);
}

MapData::Island* Islands() {
    return LoadManager::instance ? &LoadManager::instance->mapData.island : nullptr;
}

PlayerData::Resource* Player() {
    return LoadManager::instance ? &LoadManager::instance->player.resource : nullptr;
}

// Gives null for an index outside the list as well as for an empty entry. Together with the null
// checks in Write and Enable this lets a row lack a widget, or a list be shorter than the island
// count, without a check at each call.
template <typename T>
T* At(const std::vector<T*>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
}

void Write(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

void Enable(engine::Button* button, bool on) {
    if (button) button->interactable = on;
}

// The index is not checked here: callers pass an i from 0 up to the island count.
std::string Gold(const MapData::Island& islands, int i) {
    return BigIntegerManager::GetUnit(Amount::Parse(islands.gold[static_cast<std::size_t>(i)]));
}

}  // namespace

// ---- texts ----

std::string UI_Upgrade::Seconds(float seconds) {
    // The string is built from the range up to the returned end, so the buffer needs no
    // terminator.
    char buffer[32];
    auto end = engine::ToChars(buffer, buffer + sizeof buffer, seconds).ptr;
    return std::string(buffer, end);
}

// With gold "120" and 4.5 seconds the second line reads " +120 / 4.5s".
std::string UI_Upgrade::MainLine(int i, const std::string& gold, float seconds) {
    return Lang(i, "MAIN") + "\n" + kBlue + gold + " / " + Seconds(seconds) + "s</size></color>";
}

// A zero value leaves its line out, so an island without bonuses gets an empty string. Rows 0 and
// 1 of the column are the two prefixes and the island's own ending follows them, hence i + 2:
// island 0 reads row 2, island 3 reads row 5.
std::string UI_Upgrade::StatusLines(int i, int bonusGold, int costDiminish) {
    std::string lines;
    if (bonusGold != 0) lines += Lang(0, "STATUS TEXT") + std::to_string(bonusGold) + "%\n";
    if (costDiminish != 0)
        lines += Lang(1, "STATUS TEXT") + std::to_string(costDiminish) + "%\n" + Lang(i + 2, "STATUS TEXT");
    return lines;
}

std::string UI_Upgrade::IslandLine(int i, const std::string& gold) {
    return Lang(i, "ISLAND") + "\n" + "\n" + kBlue + gold + "</size></color>\n" + "<color=#7a7a7a><size=26>" +
           Lang(i, "ISLAND INFO") + "</size></color>";
}

// The rate is fixed text, the same for each island; only the name and the info come from the
// table.
std::string UI_Upgrade::MinionLine(int i) {
    return Lang(i, "MINION") + "\n" + "\n<color=#6DbCFC><size=34> 1/s</size></color>\n" +
           "<color=#7a7a7a><size=26>" + Lang(i, "MINION INFO") + "</size></color>";
}

// ---- start-up and wiring ----

Builder* UI_Upgrade::House(int i) const {
    return GameManager::instance ? GameManager::instance->IslandHouse(i) : nullptr;
}

void UI_Upgrade::Awake() {
    if (GameManager::instance)
        opened = GameManager::instance->islandCompleted.Add([this](int i) { AddButton(i); });
}

// The listener holds this panel's pointer, so it must not outlive the panel. If there was no game
// manager in Awake, opened is empty and nothing has to be removed.
void UI_Upgrade::OnDestroy() {
    if (opened && GameManager::instance) GameManager::instance->islandCompleted.Remove(*opened);
}

void UI_Upgrade::OnEnable() {
    UI_Scrolling::OnEnable();
    SetUI();
}

void UI_Upgrade::StartUp() {
    started = true;
    Init();
    for (std::size_t k = 0; k < categoryText.size(); ++k)
        Write(categoryText[k], CSVReader::language.Text(k, "ISLAND CATEGORY"));
    // Islands whose house does not exist yet are passed over by Wire and stay open for a later
    // AddButton.
    if (MapData::Island* islands = Islands())
        for (int i = 0; i < islands->Count(); ++i) Wire(i);
    // The +50% and Lv.50 in these texts are written out, so a change to kSubjectPercent or
    // kSubjectLevel has to be made here too. The button label stays until SubjectCategory replaces
    // it with a price or the bought mark.
    for (int k = 0; k < static_cast<int>(subjectMainText.size()); ++k) {
        Write(subjectMainText[k], Lang(k, "SUB") + "\n" + "\n" + "<color=#92C9ff><size=28>" +
                                      Lang(k, "MAIN") + " " + Lang(k, "ISLAND INFO") +
                                      " +50%</size></color>");
        Write(At(subjectButtonText, k), Lang(k, "SUB") + " Lv.50");
    }
    for (int k = 0; k < static_cast<int>(subjectBuyButton.size()); ++k)
        if (engine::Button* buy = subjectBuyButton[static_cast<std::size_t>(k)])
            buy->onClick.Add([this, k] { CreateSubject(k); });
}

void UI_Upgrade::AddButton(int i) {
    // Before the first opening the start-up wires every island owned by then.
    if (started) Wire(i);
}

// Can be called repeatedly for the same island: the wired flag keeps listeners from being added
// twice, which would run each refresh and each click twice. The flag is set only once a house is
// found, so a call that came too early does not block a later one.
void UI_Upgrade::Wire(int i) {
    if (i < 0) return;
    if (static_cast<int>(wired.size()) <= i) wired.resize(static_cast<std::size_t>(i) + 1, false);
    Builder* house = House(i);
    if (wired[static_cast<std::size_t>(i)] || !house) return;
    wired[static_cast<std::size_t>(i)] = true;
    house->info.upgradeEvent.Add([this] { BuilderStatusCheck(); });
    house->info.upgradeEvent.Add([] {
        if (GameManager::instance) GameManager::instance->Builder_Search();
    });
    // The click does nothing but invoke the house's event, so other code that invokes the event
    // refreshes this list as well.
    if (engine::Button* upgrade = At(buildingUpgradeBt, i))
        upgrade->onClick.Add([house] { house->info.upgradeEvent.Invoke(); });
    house->info.minionUpgradeEvent.Add([this] { MinionStatusCheck(); });
    if (engine::Button* minion = At(minionUpgradeBt, i))
        minion->onClick.Add([house] { house->info.minionUpgradeEvent.Invoke(); });
}

// ---- every opening ----

void UI_Upgrade::SetUI() {
    MapData::Island* islands = Islands();
    if (!islands) return;
    // Covers are only taken off here, never put back; a row whose island is not active keeps
    // whatever state its cover has.
    for (int i = 0; i < islands->Count(); ++i)
        if (islands->activity[static_cast<std::size_t>(i)])
            if (engine::GameObject* cover = At(panel, i)) cover->SetActive(false);
    SetText();
}

// Callers must have checked that the island records exist, since the pointer is dereferenced at
// once.
void UI_Upgrade::RowTexts(int i) {
    MapData::Island& islands = *Islands();
    const auto n = static_cast<std::size_t>(i);
    Write(At(level_Text, i), "Lv. " + std::to_string(islands.level[n]));
    Write(At(minionCount_Text, i), std::to_string(islands.minionCount[n]) + " / 5");
    // A house in the scene supplies its own current cycle time; the saved time stands in when
    // there is no house.
    Builder* house = House(i);
    const float seconds = house ? house->info.time : islands.resourceTime[n];
    Write(At(mainText, i), MainLine(i, Gold(islands, i), seconds));
}

void UI_Upgrade::SetText() {
    MapData::Island* islands = Islands();
    if (!islands) return;
    for (int i = 0; i < islands->Count(); ++i) {
        const auto n = static_cast<std::size_t>(i);
        RowTexts(i);
        Write(At(statusText, i), StatusLines(i, islands->bonusGold[n], islands->CostDiminish[n]));
        Write(At(islandText, i), IslandLine(i, Gold(*islands, i)));
        Write(At(minionText, i), MinionLine(i));
    }
    // The checks come last because they add what the loop above leaves out: the prices, their
    // colours and the button states.
    BuilderStatusCheck();
    MinionStatusCheck();
}

// Runs on opening and after each house upgrade, and goes through every row, not just the upgraded
// one: gold is shared, so one purchase can put another row's price out of reach.
void UI_Upgrade::BuilderStatusCheck() {
    MapData::Island* islands = Islands();
    PlayerData::Resource* player = Player();
    if (!islands || !player) return;
    for (int i = 0; i < islands->Count(); ++i) {
        RowTexts(i);
        Write(At(islandText, i), IslandLine(i, Gold(*islands, i)));
        Builder* house = House(i);
        const Amount cost =
            house ? house->info.upgrade : Amount::Parse(islands->cost[static_cast<std::size_t>(i)]);
        // Having exactly the price is enough: only gold below the cost turns the button off and
        // the text red.
        const bool cannotPay = player->current_Gold < cost;
        Enable(At(buildingUpgradeBt, i), !cannotPay);
        const std::string shown =
            BigIntegerManager::GetUnit(Amount::Parse(islands->cost[static_cast<std::size_t>(i)]));
        Write(At(islandGold, i), (cannotPay ? kRed : kWhite) + shown + "</color>");
    }
}

void UI_Upgrade::MinionStatusCheck() {
    MapData::Island* islands = Islands();
    PlayerData::Resource* player = Player();
    if (!islands || !player) return;
    for (int i = 0; i < islands->Count(); ++i) {
        RowTexts(i);
        Write(At(minionText, i), MinionLine(i));
        const int count = islands->minionCount[static_cast<std::size_t>(i)];
        // At 5 minions the row is finished: the button goes off and the price gives way to a fixed
        // word. The continue also keeps the price lookup below from asking for row 5.
        if (count > kMaxMinions - 1) {
            Enable(At(minionUpgradeBt, i), false);
            Write(At(minionGold, i), kWhite + Lang(1, "CHECK") + "</color>");
            continue;
        }
        // The minions already there pick the price row: with 2 minions the third one costs what
        // row 2 says.
        const int price = CSVReader::balance.Int(static_cast<std::size_t>(count), "MINION COST");
        const bool cannotPay = player->current_happiness < price;
        Enable(At(minionUpgradeBt, i), !cannotPay);
        Write(At(minionGold, i), (cannotPay ? kRed : kWhite) + std::to_string(price) + "</color>");
    }
}

// ---- subjects ----

void UI_Upgrade::SubjectCategory() {
    MapData::Island* islands = Islands();
    PlayerData::Resource* player = Player();
    if (!islands || !player) return;
    for (int i = 0; i < islands->Count(); ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (engine::GameObject* lock = At(subjectLockImg, i)) lock->SetActive(false);
        engine::Button* buy = At(subjectBuyButton, i);
        engine::Image* icon = At(subjectButtonLockIcon, i);
        engine::Text* label = At(subjectButtonText, i);
        if (islands->subject[n]) {
            Enable(buy, false);
            if (icon) icon->gameObject->SetActive(false);
            if (label) {
                label->alignment = engine::TextAnchor::MiddleCenter;
                label->rectTransform()->SetAnchoredPosition({0, 0});
                label->text = "<size=35>" + Lang(0, "CHECK") + "</size>";
            }
        } else if (islands->level[n] >= kSubjectLevel && n < subjectPrice.size()) {
            if (icon) {
                icon->gameObject->SetActive(true);
                icon->sprite = coinSprite;
                icon->rectTransform()->SetSizeDelta({70, 70});
                icon->rectTransform()->SetAnchoredPosition({-65, -4});
            }
            const Amount price = Amount::Parse(subjectPrice[n]);
            const bool cannotPay = player->current_Gold < price;
            Enable(buy, !cannotPay);
            if (label) {
                label->rectTransform()->SetAnchoredPosition({64, 0});
                label->alignment = engine::TextAnchor::MiddleLeft;
                label->text = (cannotPay ? kRed : kWhite) + "<size=35>" + BigIntegerManager::GetUnit(price) +
                              "</size></color>";
            }
        } else {
            Enable(buy, false);
        }
    }
}

// Starts the purchase but takes no gold and sets no record; both wait for SubjectEffect, so a
// flight that never ends costs the player nothing.
void UI_Upgrade::CreateSubject(int i) {
    MapData::Island* islands = Islands();
    PlayerData::Resource* player = Player();
    Builder* house = House(i);
    if (!islands || !player || !house || !house->oBJ.subject || !islands->Owns(i)) return;
    const auto n = static_cast<std::size_t>(i);
    // The button's state was set when the tab opened; gold may have gone since.
    if (islands->subject[n] || n >= subjectPrice.size() ||
        player->current_Gold < Amount::Parse(subjectPrice[n]))
        return;
    if (Managers* pools = Managers::instance) {
        pools->SpawnParticle(Managers::particle_Circle, house->oBJ.subject->transform()->position());
        if (pools->currentScroll) InActive();
    }
    // SubjectEffect has no parameter and reads the island from this field, so it must be set
    // before the camera is sent.
    subjectButtonNumber = i;
    if (GameManager::instance)
        GameManager::instance->FollowCam(100, house->oBJ.subject->transform(), [this] { SubjectEffect(); });
    else
        SubjectEffect();
}

// Finishes the purchase CreateSubject began. The conditions are tested again because records can
// change during the flight, and a failed test returns before anything has been altered. The length
// of subjectPrice is not tested again, so this relies on CreateSubject having run first.
void UI_Upgrade::SubjectEffect() {
    const int i = subjectButtonNumber;
    MapData::Island* islands = Islands();
    Builder* house = House(i);
    PlayerData::Resource* player = Player();
    if (!islands || !player || !house || !islands->Owns(i) || islands->subject[static_cast<std::size_t>(i)])
        return;
    const auto n = static_cast<std::size_t>(i);
    const Amount price = Amount::Parse(subjectPrice[n]);
    if (player->current_Gold < price) return;  // spent during the camera's flight
    house->oBJ.subject->SetActive(true);
    PublicManager::ScaleYSizeEffect(house->oBJ.subject);
    Write(At(subjectButtonText, i), Lang(0, "CHECK"));
    Enable(At(subjectBuyButton, i), false);
    // Marks the subject as bought; a further run for this island stops at the check above, so the
    // bonus is granted once.
    islands->subject[n] = true;
    // Multiplying before dividing keeps small yields from vanishing: 200 gives 200 * 50 / 100 =
    // 100, and 3 gives 150 / 100 = 1, whereas 50 / 100 first would give 0.
    const Amount bonus = Amount::Parse(islands->gold[n]) * Amount(kSubjectPercent) / Amount(100);
    islands->GetCharacterGoldBonus(i, bonus, kSubjectPercent);
    // The HUD takes the price in a coroutine, which needs an active component; with the HUD absent
    // or inactive the gold is subtracted directly. Exactly one of the two may run, or the price
    // would be charged twice.
    if (UIManager* hud = UIManager::instance; hud && hud->isActiveAndEnabled())
        hud->StartCoroutine(hud->Consume_Resource(price));
    else
        player->Subtract_Gold(price);
}
