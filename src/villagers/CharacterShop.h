#pragma once
// The character shop: a tabbed scroll panel with one slot per character (portrait or
// silhouette, info text, ticket price, buy button, lock overlay by islands owned). Buying
// records the character, grants (or owes) its island bonus, takes the tickets and brings the
// villager out of the home door.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/UI_Scrolling.h"
#include "villagers/CharacterBonuses.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class CharacterShop : public UI_Scrolling {
public:
    struct CharacterInfo {
        std::string spawnCharacter;            // the villager template, "Human/" + this
        std::optional<CharacterBonus> status;  // what buying it grants; none: nothing
    };

    // The game manager's SpawnCharacter; set while the scene lives.
    static inline std::function<void(const std::string&)> spawnCharacter;

    std::vector<engine::Image*> characterimg;
    std::string silhouette;               // sprite of a character not bought yet
    std::vector<std::string> characters;  // sprite of each character once bought
    std::vector<engine::Button*> addButton;
    std::vector<engine::Text*> character_Info;
    std::vector<engine::Text*> costText;
    std::vector<engine::GameObject*> ticketImg;
    engine::Text* ticketCount = nullptr;
    std::vector<engine::GameObject*> lockIcon;
    std::vector<CharacterInfo> characterInfo;

    void Init() override;
    void OnEnable() override;
    void ButtonCheck();
    void BuyCharacter(int i);

    // The slots' bonuses, for the island purchase hook.
    std::vector<std::optional<CharacterBonus>> SlotBonuses() const;
    // "1,234": thousands separators, no decimals.
    static std::string FormatN0(long long n);

private:
    int Slots() const { return static_cast<int>(character_Info.size()); }
    void ShowBought(int i);
};
