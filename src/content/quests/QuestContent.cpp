/*
 * Reads the main quest chain from JSON and hangs it, along with the quest button's red dot, into
 * the running game. LoadQuestChain opens and parses the file, checks the number of quests and
 * passes each entry to ChainReader, which turns names into enum values and stops with a
 * ContentError at the first fault. EnsureMainQuest puts the result on the LoadManager's object, so
 * a LoadManager must exist before the call. WireQuestRedDot is independent of the chain and needs
 * only the button and the game manager.
 */
#include "content/quests/QuestContent.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "content/hud/HudWidgets.h"
#include "economy/BigIntegerManager.h"
#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "economy/TableContent.h"
#include "economy/scene/GameManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace content::quests {

namespace {

using Json = nlohmann::json;
using Quest = MainQuest::Quest;

// A name's position is the number cast to MainQuest::Type, so this order must match the enum:
// "Garbage" at position 10 becomes type 10. The two arrays below are tied to Check and
// Reward::Kind in the same way.
constexpr std::array<const char*, MainQuest::kTypeCount> kTypes{
    "Island_Wood",  "Island_Stone", "Island_Fish", "Island_Farm", "Island_Milk", "Minion_Wood",
    "Minion_Stone", "Minion_Fish",  "Minion_Farm", "Minion_Milk", "Garbage",     "Get_Gold"};
constexpr std::array<const char*, 4> kChecks{"", "IslandIsBuy", "IslandLevel", "IslandMinionCount"};
constexpr std::array<const char*, 3> kRewards{"Gold", "Ticket", "Happiness"};
constexpr int kMaxCountReward = 1000000;

class ChainReader {
public:
    explicit ChainReader(std::filesystem::path file) : file(std::move(file)) {}

    // Marked noreturn because callers rely on it not coming back: Choice has no return after its
    // loop, and the readers go on to use the value just checked.
    [[noreturn]] void Fail(const std::string& what) const { throw ContentError(file.string() + ": " + what); }

    // Needs entry to be an object, which Read and ReadReward test first. Empty text is accepted
    // here.
    std::string Text(const Json& entry, const char* key, const std::string& where) const {
        if (!entry.contains(key) || !entry[key].is_string()) Fail(where + " needs \"" + key + "\" as text");
        return entry[key].get<std::string>();
    }

    // Gives the position of value in names. The comparison is exact, so "gold" does not match
    // "Gold".
    template <std::size_t N>
    int Choice(const std::string& value, const std::array<const char*, N>& names, const std::string& where) const {
        for (std::size_t i = 0; i < N; ++i)
            if (value == names[i]) return static_cast<int>(i);
        Fail(where + ": unknown \"" + value + "\"");
    }

    Quest Read(const Json& entry, std::size_t index) const {
        // Counted from 0, so "quest 0" in a message is the first in the file.
        const std::string where = "quest " + std::to_string(index);
        if (!entry.is_object()) Fail(where + " is no object");
        Quest q;
        q.name = Text(entry, "name", where);
        q.type = static_cast<MainQuest::Type>(Choice(Text(entry, "type", where), kTypes, where));
        q.maximum = Text(entry, "maximum", where);
        // The hooks compare the counter's text with it, so it must be written as they write.
        if (!Amount::IsDecimal(q.maximum) || q.maximum[0] == '-' || q.maximum[0] == '0')
            Fail(where + ": \"maximum\" must be plain digits from 1 on");
        q.rewardSprite = Text(entry, "rewardSprite", where);
        ReadReward(entry, where, q);
        // The island is read only together with a check. Without one, check and island keep the
        // defaults of Quest, and an "island" in the entry is ignored.
        if (entry.contains("check")) {
            const std::string check = Text(entry, "check", where);
            q.check = static_cast<MainQuest::Check>(Choice(check, kChecks, where));
            if (!entry.contains("island") || !entry["island"].is_number_integer()) Fail(where + " needs \"island\"");
            q.island = entry["island"].get<int>();
            if (q.island < 0 || q.island >= table_content::kIslandCount) Fail(where + ": no island " + std::to_string(q.island));
        }
        return q;
    }

private:
    // Fills both the amount that is paid and getReward, the short text made from it.
    void ReadReward(const Json& entry, const std::string& where, Quest& q) const {
        if (!entry.contains("reward") || !entry["reward"].is_object()) Fail(where + " needs a \"reward\"");
        const Json& reward = entry["reward"];
        q.reward.kind = static_cast<MainQuest::Reward::Kind>(Choice(Text(reward, "kind", where), kRewards, where));
        q.reward.amount = Text(reward, "amount", where);
        const auto amount = Amount::TryParse(q.reward.amount);
        if (!amount || amount->Sign() <= 0) Fail(where + ": the reward must be a whole number above 0");
        // Gold is kept as a big number and shortened by GetUnit, so it skips the limit that
        // follows.
        if (q.reward.kind == MainQuest::Reward::Kind::Gold) {
            q.getReward = BigIntegerManager::GetUnit(*amount);
            return;
        }
        // An amount too large for 32 bits gives no count and fails like one above the limit. A
        // ticket reward of "250" gets the text "x250", while "1000001" is refused.
        const auto count = amount->TryToInt32();
        if (!count || *count > kMaxCountReward) Fail(where + ": tickets and happiness go up to 1,000,000");
        q.getReward = "x" + std::to_string(*count);
    }

    std::filesystem::path file;
};

}  // namespace

std::vector<Quest> LoadQuestChain(const std::filesystem::path& file) {
    const ChainReader reader(file);
    std::ifstream in(file);
    if (!in) reader.Fail("cannot be read");
    const Json document = Json::parse(in, nullptr, false);
    if (document.is_discarded()) reader.Fail("is not valid JSON");
    if (!document.is_object() || !document.contains("quests") || !document["quests"].is_array())
        reader.Fail("\"quests\" must be a list");
    const Json& list = document["quests"];
    // Tested before any entry is read, so a chain of the wrong length is reported as such even if
    // its quests also have faults.
    if (list.size() != static_cast<std::size_t>(table_content::kQuestCount))
        reader.Fail("holds " + std::to_string(list.size()) + " quests; the quest tables have rows for " +
                    std::to_string(table_content::kQuestCount));
    std::vector<Quest> chain;
    for (std::size_t i = 0; i < list.size(); ++i) chain.push_back(reader.Read(list[i], i));
    return chain;
}

MainQuest* EnsureMainQuest() {
    LoadManager* records = LoadManager::instance;
    // Without a LoadManager there is no object to carry the chain; the caller gets null and the
    // file is not touched.
    if (!records) return nullptr;
    // A MainQuest that is already there is returned as it is, without reading the file again.
    if (auto* chain = records->gameObject->GetComponent<MainQuest>()) return chain;
    auto* chain = records->gameObject->AddComponent<MainQuest>();
    chain->SetQuests(LoadQuestChain(CSVReader::AssetsFolder() / kQuestsFile));
    return chain;
}

void WireQuestRedDot(GameManager& manager, engine::Button* questButton) {
    // Without a button the manager's red dot stays as it was.
    if (!questButton) return;
    widgets::PanelLook dot;
    dot.fill = engine::Color::Hex(0xE8383D);
    dot.rim = engine::Color::white();
    dot.circle = true;
    dot.rimWidth = 5;
    dot.shadowDrop = 3;
    // The climb below ends at the object whose parent is the button, so the panel has to be built
    // somewhere under the button's transform.
    engine::RectTransform* face =
        widgets::Panel("Red Dot", questButton->transform(), widgets::Place::At({1, 1}, {52, 52}, {-6, -6}), dot);
    // The panel returns its face; the dot is the whole panel, the button's own child.
    engine::GameObject* red = face->parent() ? face->parent()->gameObject : face->gameObject;
    while (red->transform()->parent() != questButton->transform()) red = red->transform()->parent()->gameObject;
    red->SetActive(false);
    manager.quest.questRedDot = red;
}

}  // namespace content::quests
