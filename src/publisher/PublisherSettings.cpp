/*
 * Turns JSON text into settings and keeps the one copy the process shares. Load begins with the
 * built-in values and runs Apply on each file in turn; the Read overloads overwrite a member only
 * when the file holds a usable value for it. Load does not publish its result: Current returns the
 * built-in values until SetCurrent is called. NetworkPolicy works apart from this, asking the
 * stored setting first and then a process-wide flag.
 */
#include "publisher/PublisherSettings.h"

#include <nlohmann/json.hpp>

#include "economy/CSVReader.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace Quillory {

namespace {

using Json = nlohmann::json;

// Built on first use, so Current has a valid object to return even before any SetCurrent.
PublisherSettings& Live() {
    static PublisherSettings settings;
    return settings;
}

void Complain(const std::string& file, const std::string& member, const char* want) {
    engine::LogError("[Quillory] " + file + ": '" + member + "' must be " + want + "; its default is kept");
}

// An absent key is passed over silently, because a file may give only some members. The check must
// come first: the const operator[] is undefined for a missing key.
void Read(const Json& from, const char* key, std::string& to, const std::string& file) {
    if (!from.contains(key)) return;
    if (from[key].is_string())
        to = from[key].get<std::string>();
    else
        Complain(file, key, "a text");
}

void Read(const Json& from, const char* key, bool& to, const std::string& file) {
    if (!from.contains(key)) return;
    if (from[key].is_boolean())
        to = from[key].get<bool>();
    else
        Complain(file, key, "true or false");
}

// Both bounds are allowed values and are tested before the cast. A value outside them is refused,
// not clamped: a fillRate of 1.5 against 0..1 leaves the old value standing.
template <typename Number>
void Read(const Json& from, const char* key, Number& to, double low, double high, const std::string& file) {
    if (!from.contains(key)) return;
    const Json& v = from[key];
    if (v.is_number() && v.get<double>() >= low && v.get<double>() <= high)
        to = static_cast<Number>(v.get<double>());
    else
        Complain(file, key, "a number in range");
}

// Works on a copy that already holds the earlier ids, so keys missing from j come back unchanged.
QuilloryAdUnitID ReadAdUnits(const Json& j, QuilloryAdUnitID ids, const std::string& file) {
    Read(j, "iOS_has_IS", ids.iOS_has_IS, file);
    Read(j, "iOS_IS_AdUnitID", ids.iOS_IS_AdUnitID, file);
    Read(j, "iOS_has_RV", ids.iOS_has_RV, file);
    Read(j, "iOS_RV_AdUnitID", ids.iOS_RV_AdUnitID, file);
    Read(j, "iOS_has_BN", ids.iOS_has_BN, file);
    Read(j, "iOS_BN_AdUnitID", ids.iOS_BN_AdUnitID, file);
    Read(j, "AOS_has_IS", ids.AOS_has_IS, file);
    Read(j, "AOS_IS_AdUnitID", ids.AOS_IS_AdUnitID, file);
    Read(j, "AOS_has_RV", ids.AOS_has_RV, file);
    Read(j, "AOS_RV_AdUnitID", ids.AOS_RV_AdUnitID, file);
    Read(j, "AOS_has_BN", ids.AOS_has_BN, file);
    Read(j, "AOS_BN_AdUnitID", ids.AOS_BN_AdUnitID, file);
    return ids;
}

void ReadHouse(const Json& j, HouseAdSettings& house, const std::string& file) {
    Read(j, "fillRate", house.fillRate, 0, 1, file);
    Read(j, "loadSeconds", house.loadSeconds, 0, 60, file);
    Read(j, "interstitialCloseAfter", house.interstitialCloseAfter, 0, 60, file);
    Read(j, "rewardedSeconds", house.rewardedSeconds, 1, 120, file);
    Read(j, "bannerRefreshSeconds", house.bannerRefreshSeconds, 5, 600, file);
}

}  // namespace

bool PublisherSettings::Apply(const std::string& text, const std::string& file) {
    // With exceptions turned off, malformed text gives a discarded value. That is not an object
    // either, so the test below catches both bad syntax and valid JSON such as an array.
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) {
        engine::LogError("[Quillory] " + file + " is not a JSON object; its settings are not used");
        return false;
    }
    Read(j, "accessEndpoint", accessEndpoint, file);
    Read(j, "sdkKey", sdkKey, file);
    Read(j, "mediationPlatformName", mediationPlatformName, file);
    if (j.contains("adUnitIDs")) {
        // The first file to give ids starts from blank ones, a later file from those already read.
        // Even an empty object leaves adUnitIDs set.
        if (j["adUnitIDs"].is_object())
            adUnitIDs = ReadAdUnits(j["adUnitIDs"], adUnitIDs.value_or(QuilloryAdUnitID{}), file);
        else
            Complain(file, "adUnitIDs", "an object");
    }
    if (j.contains("houseAds")) {
        if (j["houseAds"].is_object())
            ReadHouse(j["houseAds"], house, file);
        else
            Complain(file, "houseAds", "an object");
    }
    return true;
}

PublisherSettings PublisherSettings::Load(const std::filesystem::path& defaults, const std::filesystem::path& local) {
    PublisherSettings settings;
    // The order decides who wins: if defaults sets fillRate to 0.5 and local gives only sdkKey,
    // 0.5 stays.
    for (const auto& path : {defaults, local}) {
        if (path.empty()) continue;
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        // A settings file is a few hundred bytes; anything far larger is not one.
        if (std::filesystem::file_size(path, ec) > 64 * 1024) {
            // Also reached when the size cannot be read, since file_size then returns the largest
            // value of its type.
            engine::LogError("[Quillory] " + path.string() + " is too large to be settings; not used");
            continue;
        }
        auto text = engine::ReadWholeFile(path);
        if (!text) {
            engine::LogError("[Quillory] cannot read " + path.string());
            continue;
        }
        settings.Apply(*text, path.string());
    }
    return settings;
}

const PublisherSettings& PublisherSettings::Current() {
    return Live();
}

void PublisherSettings::SetCurrent(PublisherSettings settings) {
    Live() = std::move(settings);
}

std::filesystem::path PublisherSettings::DefaultsFile() {
    return CSVReader::AssetsFolder() / "publisher" / kFileName;
}

bool NetworkPolicy::Allowed() {
    engine::Settings* settings = engine::Settings::Current();
    // A stored value wins over the default, and only exactly 1 allows: 0, 2 or -1 all refuse.
    if (settings && settings->HasKey(kSetting)) return settings->GetInt(kSetting) == 1;
    return defaultAllowed;
}

void NetworkPolicy::SetDefault(bool allowed) {
    defaultAllowed = allowed;
}

}  // namespace Quillory
