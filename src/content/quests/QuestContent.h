#pragma once
// The main quest chain as content: read from assets/quests.json into the MainQuest that sits
// on the persistence component's object (so it lives as long as the records), and the red dot
// on the HUD's quest button that the game manager pulses.

#include <filesystem>
#include <vector>

#include "progression/MainQuest.h"

class GameManager;

namespace engine {
class Button;
}

namespace content::quests {

inline constexpr const char* kQuestsFile = "quests.json";

// The chain, each quest checked: a known type, a target of plain decimal digits (no sign, no
// leading zero, not 0), a reward of a known kind with an amount (tickets and happiness from 1
// to 1,000,000), a known check with an island 0 to 4, a picture. The chain must hold exactly
// as many quests as the quest table's rows before the last. Anything else is a content error
// naming the file and the quest.
std::vector<MainQuest::Quest> LoadQuestChain(const std::filesystem::path& file);

// The persistence component's MainQuest, made and filled on the first call.
MainQuest* EnsureMainQuest();

// A red dot, hidden, at the top right of the quest button; the game manager's quest dot.
void WireQuestRedDot(GameManager& manager, engine::Button* questButton);

}  // namespace content::quests
