/*
 * Changes the player's resources during play and converts the whole record to and from JSON. Each
 * resource operation updates its field first and raises the matching event afterwards, so
 * listeners find the new value. Gold lives in two forms: play works on the amounts, while the JSON
 * functions touch only the decimal twins. A save therefore needs RefreshTwins before ToJson, and a
 * load needs ParseTwins after FromJson. Reading starts from a copy of the defaults and replaces a
 * member only with a value that passed its checks.
 */
#include "economy/PlayerData.h"

#include "economy/BigIntegerManager.h"
#include "economy/JsonFields.h"
#include "economy/SaveLimits.h"
#include "engine/Log.h"

using json_fields::Json;
using json_fields::Problems;

namespace {
// Two's-complement wrap, as the original's unchecked 32-bit arithmetic did.
std::int32_t Wrap(std::int64_t value) {
    // Callers add in 64 bits, because overflow of a signed 32-bit sum is undefined, and the
    // unsigned step then keeps the low 32 bits. 2147483647 + 1 gives 2147483648 there, which comes
    // back as -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}
}  // namespace

Amount PlayerData::Resource::Add_Gold(const Amount& amount) {
    current_Gold += amount;
    goldChanged();
    return current_Gold;
}

Amount PlayerData::Resource::Subtract_Gold(const Amount& amount) {
    current_Gold -= amount;
    goldChanged();
    return current_Gold;
}

// The time is cut to whole seconds before dividing: a yield of 100 with a time of 2.9 is divided
// by 2 and adds 50. A time of 0.9 becomes 0, so it is logged and returns early without raising the
// event.
Amount PlayerData::Resource::Add_Seconds(const Amount& yield, float time) {
    const auto seconds = TruncatedSeconds(time);
    if (!seconds || *seconds < 1) {
        engine::LogError("gold per second: a cycle time of " + std::to_string(time) +
                         " s is below one second; that island is left out");
        return second_Gold;
    }
    second_Gold += yield / Amount(*seconds);
    secondGoldChanged();
    return second_Gold;
}

// Replaces the total instead of adding to it, so a recomputation can sum on its own and listeners
// hear once, not once per island.
void PlayerData::Resource::Set_Seconds(const Amount& total) {
    second_Gold = total;
    secondGoldChanged();
}

std::int32_t PlayerData::Resource::Add_Happiness(std::int32_t n) {
    current_happiness = Wrap(std::int64_t{current_happiness} + n);
    happinessChanged();
    return current_happiness;
}

std::int32_t PlayerData::Resource::Subtract_Happiness(std::int32_t n) {
    current_happiness = Wrap(std::int64_t{current_happiness} - n);
    happinessChanged();
    return current_happiness;
}

std::int32_t PlayerData::Resource::Add_Ticket(std::int32_t n) {
    ticket = Wrap(std::int64_t{ticket} + n);
    ticketChanged();
    return ticket;
}

std::string PlayerData::Resource::CurrentyHuman() {
    current_Humun = Wrap(std::int64_t{current_Humun} + 1);
    humunChanged();
    return std::to_string(current_Humun);
}

// Gold is taken from the twins as they stand. Without RefreshTwins beforehand, the JSON would hold
// the values of the last refresh or load.
Json PlayerData::ToJson() const {
    Json r;
    r["current_Humun"] = resource.current_Humun;
    r["current_happiness"] = resource.current_happiness;
    r["format_gold"] = resource.format_gold;
    r["format_SecondGold"] = resource.format_SecondGold;
    r["ticket"] = resource.ticket;
    r["quest_Currenty"] = resource.quest_Currenty;
    r["questLevel"] = resource.questLevel;
    Json j;
    j["language"] = language;
    j["sound"] = sound;
    j["vibration"] = vibration;
    j["resource"] = std::move(r);
    j["character"] = Json{{"unlockCharacters", character.unlockCharacters}};
    j["saveGeneration"] = saveGeneration;
    return j;
}

namespace {

namespace limits = save_limits;

// A quest's progress count: a decimal text that fits 32 bits and is not negative.
void ReadQuestCount(const Json& value, Problems& problems, std::string& field) {
    // Works on a copy, so `field` keeps its old text until both checks have passed. The digit
    // limit alone is not enough: "2147483648" is a valid decimal but does not fit 32 bits and is
    // turned down, while "2147483647" is accepted.
    std::string text = field;
    if (!json_fields::ReadDecimal(value, "resource.quest_Currenty", problems, text, 0,
                                  limits::kMaxAmountDigits))
        return;
    if (!Amount::Parse(text).TryToInt32()) {
        problems.Add("resource.quest_Currenty is " + json_fields::Quote(text) + ", beyond 32 bits");
        return;
    }
    field = std::move(text);
}

void ReadResource(const Json& json, PlayerData::Resource& r, Problems& problems) {
    using json_fields::Member;
    // A key the file lacks is passed over without a note, which leaves the default in place.
    const auto counter = [&](const char* key, std::int32_t& field) {
        if (const Json* v = Member(json, key))
            json_fields::ReadInt(*v, std::string("resource.") + key, problems, field, 0, limits::kMaxCounter);
    };
    const auto amount = [&](const char* key, std::string& field) {
        if (const Json* v = Member(json, key))
            json_fields::ReadDecimal(*v, std::string("resource.") + key, problems, field, 0,
                                     limits::kMaxAmountDigits);
    };
    counter("current_Humun", r.current_Humun);
    counter("current_happiness", r.current_happiness);
    amount("format_gold", r.format_gold);
    amount("format_SecondGold", r.format_SecondGold);
    counter("ticket", r.ticket);
    if (const Json* v = Member(json, "quest_Currenty")) ReadQuestCount(*v, problems, r.quest_Currenty);
    if (const Json* v = Member(json, "questLevel"))
        json_fields::ReadInt(*v, "resource.questLevel", problems, r.questLevel, 0, limits::kMaxQuestLevel);
}

void ReadSlots(const Json& json, std::vector<std::string>& slots, Problems& problems) {
    const Json* list = json_fields::List(json, "unlockCharacters", "character.unlockCharacters",
                                         limits::kMaxSlots, problems);
    // Without a usable list the default slots stay as they are.
    if (!list) return;
    std::vector<std::string> saved;
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string name;
        const std::string where = json_fields::Indexed("character.unlockCharacters", i);
        // A bad slot is an empty one: that villager is simply not bought.
        json_fields::ReadText((*list)[i], where, problems, name, limits::kMaxNameBytes);
        saved.push_back(std::move(name));
    }
    // A file from a shop with fewer villagers keeps the newer slots empty.
    if (saved.size() < slots.size()) saved.resize(slots.size());
    slots = std::move(saved);
}

}  // namespace

// One known key is enough, whatever its value. saveGeneration is not among them, so an object
// holding nothing else does not count as a save.
bool PlayerData::LooksLikeSave(const Json& json) {
    if (!json.is_object()) return false;
    for (const char* key : {"language", "sound", "vibration", "resource", "character"})
        if (json.contains(key)) return true;
    return false;
}

// Fills the twins but leaves current_Gold and second_Gold as copied from `defaults`; they match
// the file only after ParseTwins.
PlayerData PlayerData::FromJson(const Json& json, const PlayerData& defaults,
                                std::vector<std::string>& found) {
    Problems problems;
    PlayerData p = defaults;
    using json_fields::Member;
    if (const Json* v = Member(json, "language"))
        json_fields::ReadText(*v, "language", problems, p.language, 40);
    if (const Json* v = Member(json, "sound")) json_fields::ReadBool(*v, "sound", problems, p.sound);
    if (const Json* v = Member(json, "vibration"))
        json_fields::ReadBool(*v, "vibration", problems, p.vibration);
    if (const Json* r = json_fields::Section(json, "resource", "resource", problems))
        ReadResource(*r, p.resource, problems);
    if (const Json* c = json_fields::Section(json, "character", "character", problems))
        ReadSlots(*c, p.character.unlockCharacters, problems);
    // Reset first, so a missing or rejected number ends as 0 and not as the number carried by
    // `defaults`.
    p.saveGeneration = 0;
    if (const Json* v = Member(json, "saveGeneration"))
        json_fields::ReadInt(*v, "saveGeneration", problems, p.saveGeneration, 0, limits::kMaxGeneration);
    for (auto& problem : problems.found) found.push_back(std::move(problem));
    return p;
}

void PlayerData::RefreshTwins() {
    resource.format_gold = resource.current_Gold.ToString();
    resource.format_SecondGold = resource.second_Gold.ToString();
}

// Assigns the amounts directly, so no event is raised; a listener that is already attached does
// not learn of the loaded gold from here.
void PlayerData::ParseTwins() {
    resource.current_Gold = Amount::Parse(resource.format_gold);
    resource.second_Gold = Amount::Parse(resource.format_SecondGold);
}
