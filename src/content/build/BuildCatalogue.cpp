/*
 * Turns the build menu's JSON into BuildItem records, checking each value as it is taken. Load
 * parses the file, takes the two button texts of the chosen language and hands each element of the
 * list to ReadItem, whose helpers Text and Whole fetch through Member, so a missing key and a
 * wrong value give different messages. A failed check ends in Fail, which throws, so the caller
 * gets a full catalogue or none. Find also serves during loading, to keep template paths unique.
 */
#include "content/build/BuildCatalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "economy/Amount.h"
#include "economy/CSVReader.h"

namespace content {

namespace {

using Json = nlohmann::json;

// An empty key stands for a fault of the file as a whole. With a key the message reads like
// "build.json: items[2].price is missing"; only the file's name is used, not its folder.
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& key, const std::string& what) {
    throw ContentError(file.filename().string() + ": " + (key.empty() ? "" : key + " ") + what);
}

const Json& Member(const Json& object, const char* key, const std::filesystem::path& file,
                   const std::string& where) {
    // A list element that is no object is reported as lacking the first key asked of it. The
    // reference returned points into the parsed document, which must outlive it.
    if (!object.is_object() || !object.contains(key)) Fail(file, where + key, "is missing");
    return object.at(key);
}

std::string Text(const Json& object, const char* key, const std::filesystem::path& file,
                 const std::string& where) {
    const Json& value = Member(object, key, file, where);
    if (!value.is_string() || value.get<std::string>().empty()) Fail(file, where + key, "is not a text");
    return value.get<std::string>();
}

int Whole(const Json& object, const char* key, int min, int max, const std::filesystem::path& file,
          const std::string& where) {
    const Json& value = Member(object, key, file, where);
    // The type is tested first because get throws the library's own error on a text. A value such
    // as 2.0 is refused too, being stored as a float.
    if (!value.is_number_integer() || value.get<long long>() < min || value.get<long long>() > max)
        Fail(file, where + key,
             "is not a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return value.get<int>();
}

std::optional<HouseKind> HouseOf(const std::string& kind) {
    const std::pair<const char*, HouseKind> kinds[] = {{"Wood", HouseKind::Wood},
                                                       {"Stone", HouseKind::Stone},
                                                       {"Fish", HouseKind::Fish},
                                                       {"Milk", HouseKind::Milk},
                                                       {"Farm", HouseKind::Farm}};
    for (const auto& [name, value] : kinds)
        if (kind == name) return value;
    return std::nullopt;
}

BuildItem ReadItem(const Json& entry, const std::string& language, const std::filesystem::path& file,
                   const std::string& where) {
    BuildItem item;
    item.name = Text(entry, "name", file, where);
    // English needs no key of its own in an item; in another language a missing translation stops
    // the load.
    item.label = language == "English" ? item.name : Text(entry, language.c_str(), file, where);
    // The range 0 to 2 matches the values of Tab, so the cast yields a named tab.
    item.tab = static_cast<BuildItem::Tab>(Whole(entry, "category", 0, 2, file, where));
    // Outside the houses tab the house stays empty, and the rest of build mode tells a house by
    // that.
    if (item.tab == BuildItem::Tab::Houses) {
        item.house = HouseOf(Text(entry, "house", file, where));
        if (!item.house) Fail(file, where + "house", "is not Wood, Stone, Fish, Milk or Farm");
    }
    item.slot.price = Text(entry, "price", file, where);
    // Digits only, so a sign, a point or a space is refused. The price stays text, with no limit
    // on its length here.
    if (item.slot.price.find_first_not_of("0123456789") != std::string::npos)
        Fail(file, where + "price", "is not a whole decimal number");
    // A factor of at least 1 means that building more never lowers the price.
    item.slot.balance = Whole(entry, "balance", 1, 1000, file, where);
    // A maximum of 0 is allowed and makes an item that BuildMenu::CanBuild refuses from the start.
    item.slot.maximum = Whole(entry, "maximum", 0, 10000, file, where);
    return item;
}

}  // namespace

// The pointer leads into items, so it is good only until that vector grows or goes.
const BuildItem* BuildCatalogue::Find(const std::string& templatePath) const {
    for (const BuildItem& item : items)
        if (item.TemplatePath() == templatePath) return &item;
    return nullptr;
}

std::filesystem::path BuildCatalogue::DefaultFile() {
    return CSVReader::AssetsFolder() / "build.json";
}

BuildCatalogue BuildCatalogue::Load(const std::filesystem::path& file, const std::string& language) {
    std::ifstream in(file);
    if (!in) Fail(file, "", "cannot be read");
    // The false turns exceptions off: a syntax error comes back as a discarded value, tested next.
    Json json = Json::parse(in, nullptr, false);
    if (json.is_discarded()) Fail(file, "", "is not valid JSON");
    BuildCatalogue catalogue;
    const Json& texts = Member(Member(json, "texts", file, ""), language.c_str(), file, "texts.");
    catalogue.rotate = Text(texts, "rotate", file, "texts." + language + ".");
    catalogue.place = Text(texts, "place", file, "texts." + language + ".");
    const Json& items = Member(json, "items", file, "");
    if (!items.is_array() || items.empty()) Fail(file, "items", "is not a list of items");
    for (std::size_t i = 0; i < items.size(); ++i) {
        BuildItem item = ReadItem(items[i], language, file, "items[" + std::to_string(i) + "].");
        // Compared with the items before it, hence ahead of push_back. Saved objects are matched
        // by template path, so two items of one name could not be told apart.
        if (catalogue.Find(item.TemplatePath()))
            Fail(file, "items[" + std::to_string(i) + "].name", "\"" + item.name + "\" is there twice");
        catalogue.items.push_back(std::move(item));
    }
    return catalogue;
}

}  // namespace content
