/*
 * Shows the character slots and carries out a purchase. Init writes the fixed texts once the panel
 * is set up; ButtonCheck runs at every opening and sets tickets, locks, prices and portraits from
 * the save. An empty string in unlockCharacters means not bought, and this one mark decides how a
 * slot looks, whether it can be bought and whether its bonus counts.
 */
#include "villagers/CharacterShop.h"

#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Null for an index out of range, so a slot may lack any of its widgets.
template <typename T>
T* At(const std::vector<T*>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
}

std::string Cell(int row, const char* key) { return CSVReader::language.Text(static_cast<std::size_t>(row), key); }

}  // namespace

// Commas go in from the right, so the positions still to come do not move: 1234567 becomes
// 1234,567 and then 1,234,567. The sign is taken off first; otherwise -123 would come out as
// "-,123".
std::string CharacterShop::FormatN0(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return n < 0 ? "-" + digits : digits;
}

void CharacterShop::Init() {
    UI_Scrolling::Init();
    for (std::size_t i = 0; i < categoryText.size(); ++i)
        if (categoryText[i]) categoryText[i]->text = Cell(static_cast<int>(i), "CHARACTER CATEGORY");
    // The number of info texts defines the number of slots, so this list can be indexed without a
    // range check; the others go through At.
    for (int i = 0; i < Slots(); ++i) {
        engine::Text* info = character_Info[static_cast<std::size_t>(i)];
        if (!info) continue;
        info->text = Cell(i, "NAME") + " <color=#92C9ff><size=27>" + Cell(i, "JOB") + "</size></color>\n\n" +
                     "<color=#7A7A7A><size=27>" + Cell(i, "STATUS - 1") + "</size></color>\n" +
                     "<color=#7A7A7A><size=27>" + Cell(i, "STATUS - 2") + "</size></color>\n";
    }
}

void CharacterShop::OnEnable() {
    UI_Scrolling::OnEnable();
    ButtonCheck();
}

void CharacterShop::ButtonCheck() {
    if (!LoadManager::instance) return;
    const PlayerData& player = LoadManager::instance->player;
    if (ticketCount) ticketCount->text = "x " + FormatN0(player.resource.ticket);
    // Locks open by count: with 3 islands the first 3 slots lose their overlay, bought or not.
    const int owned = LoadManager::instance->mapData.island.Count();
    for (int i = 0; i < owned; ++i)
        if (engine::GameObject* lock = At(lockIcon, i)) lock->SetActive(false);
    const auto& bought = player.character.unlockCharacters;
    for (int i = 0; i < Slots(); ++i) {
        // A save with fewer entries than the shop has slots counts the extra slots as not bought.
        const bool isBought = i < static_cast<int>(bought.size()) && !bought[static_cast<std::size_t>(i)].empty();
        if (isBought) {
            ShowBought(i);
            continue;
        }
        if (engine::Image* portrait = At(characterimg, i)) portrait->sprite = silhouette;
        const std::string price = Cell(i, "TICKET");
        const bool affordable = player.resource.ticket >= CSVReader::language.Int(static_cast<std::size_t>(i), "TICKET");
        if (engine::Button* buy = At(addButton, i)) buy->interactable = affordable;
        if (engine::Text* cost = At(costText, i))
            cost->text = std::string(affordable ? "<color=#FFFFFF>x" : "<color=#FF3939>x") + price + "</color>";
    }
}

// Shared by ButtonCheck and BuyCharacter, so a slot looks the same right after the purchase as at
// the next opening. The ticket picture is hidden, and the text moves to the middle in its place.
void CharacterShop::ShowBought(int i) {
    if (engine::Image* portrait = At(characterimg, i); portrait && i < static_cast<int>(characters.size()))
        portrait->sprite = characters[static_cast<std::size_t>(i)];
    if (engine::Button* buy = At(addButton, i)) buy->interactable = false;
    if (engine::GameObject* ticket = At(ticketImg, i)) ticket->SetActive(false);
    if (engine::Text* cost = At(costText, i)) {
        cost->text = "<color=#FFFFFF>" + Cell(0, "CHECK") + "</color>";
        if (auto* rect = cost->gameObject->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    }
}

void CharacterShop::BuyCharacter(int i) {
    if (!LoadManager::instance || i < 0 || i >= static_cast<int>(characterInfo.size())) return;
    PlayerData& player = LoadManager::instance->player;
    auto& bought = player.character.unlockCharacters;
    // A slot that already holds a name is refused, so a second click neither grants the bonus
    // again nor takes more tickets.
    if (i >= static_cast<int>(bought.size()) || !bought[static_cast<std::size_t>(i)].empty()) return;
    const CharacterInfo& character = characterInfo[static_cast<std::size_t>(i)];
    // The name written here is also the bought mark, so spawnCharacter must not be empty. It is
    // recorded before Grant because a bonus whose island is not owned leaves no other trace:
    // IslandBought finds it through this entry.
    bought[static_cast<std::size_t>(i)] = character.spawnCharacter;
    ShowBought(i);
    if (character.status) CharacterBonuses::Grant(*character.status);
    player.resource.Add_Ticket(-CSVReader::language.Int(static_cast<std::size_t>(i), "TICKET"));
    if (spawnCharacter) spawnCharacter(character.spawnCharacter);
}

// Characters without a bonus keep an empty entry, so index i here matches index i in
// unlockCharacters.
std::vector<std::optional<CharacterBonus>> CharacterShop::SlotBonuses() const {
    std::vector<std::optional<CharacterBonus>> out;
    for (const CharacterInfo& c : characterInfo) out.push_back(c.status);
    return out;
}
