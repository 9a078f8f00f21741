#include "economy/PlayerData.h"

#include "economy/BigIntegerManager.h"
#include "economy/JsonFields.h"
#include "engine/Log.h"

using json_fields::Json;
using json_fields::Read;

namespace {
// Two's-complement wrap, as the original's unchecked 32-bit arithmetic did.
std::int32_t Wrap(std::int64_t value) {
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
    return j;
}

PlayerData PlayerData::FromJson(const Json& json, const PlayerData& defaults) {
    if (!json.is_object()) throw std::invalid_argument("the file is not a JSON object");
    PlayerData p = defaults;
    Read(json, "language", p.language);
    Read(json, "sound", p.sound);
    Read(json, "vibration", p.vibration);
    if (auto it = json.find("resource"); it != json.end()) {
        Resource& r = p.resource;
        Read(*it, "current_Humun", r.current_Humun);
        Read(*it, "current_happiness", r.current_happiness);
        Read(*it, "format_gold", r.format_gold);
        Read(*it, "format_SecondGold", r.format_SecondGold);
        Read(*it, "ticket", r.ticket);
        Read(*it, "quest_Currenty", r.quest_Currenty);
        Read(*it, "questLevel", r.questLevel);
    }
    if (auto it = json.find("character"); it != json.end()) {
        auto& slots = p.character.unlockCharacters;
        std::vector<std::string> saved = slots;
        Read(*it, "unlockCharacters", saved);
        // A file from a shop with fewer villagers keeps the newer slots empty.
        if (saved.size() < slots.size()) saved.resize(slots.size());
        slots = std::move(saved);
    }
    return p;
}

std::string PlayerData::Problem() const {
    const auto notInteger = [](const char* name, const std::string& text) {
        return std::string(name) + " is not a decimal integer (\"" + text + "\")";
    };
    if (!Amount::IsDecimal(resource.format_gold))
        return notInteger("resource.format_gold", resource.format_gold);
    if (!Amount::IsDecimal(resource.format_SecondGold))
        return notInteger("resource.format_SecondGold", resource.format_SecondGold);
    auto quest = Amount::TryParse(resource.quest_Currenty);
    if (!quest || !quest->TryToInt32())
        return "resource.quest_Currenty is not a 32-bit decimal integer (\"" + resource.quest_Currenty +
               "\")";
    return {};
}

void PlayerData::RefreshTwins() {
    resource.format_gold = resource.current_Gold.ToString();
    resource.format_SecondGold = resource.second_Gold.ToString();
}

void PlayerData::ParseTwins() {
    resource.current_Gold = Amount::Parse(resource.format_gold);
    resource.second_Gold = Amount::Parse(resource.format_SecondGold);
}
