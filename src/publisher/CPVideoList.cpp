/*
 * Turns the JSON list of promoted games into VideoAndUrl entries. LoadResource reads the file and
 * hands its text to Parse, which checks each entry's weight and uses the small helpers for the
 * texts, colours and clip. Bad data costs as little as possible: a bad colour keeps its default, a
 * bad clip leaves the entry without one, a bad weight drops the entry, and an unusable file gives
 * an empty list.
 */
#include "publisher/CPVideoList.h"

#include <nlohmann/json.hpp>

#include "economy/CSVReader.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace Quillory {

namespace {

using Json = nlohmann::json;

std::optional<engine::Color> ColorOf(const Json& j) {
    if (!j.is_string()) return std::nullopt;
    std::string text = j.get<std::string>();
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    try {
        // "#FFF8EC" becomes 0xFFF8EC. stoul throws on text it cannot read as a number, which the
        // catch turns into no colour.
        return engine::Color::Hex(static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16)));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<PromoMotif> MotifOf(const std::string& name) {
    if (name == "boat") return PromoMotif::Boat;
    if (name == "balloon") return PromoMotif::Balloon;
    if (name == "lantern") return PromoMotif::Lantern;
    if (name == "garden") return PromoMotif::Garden;
    return std::nullopt;
}

std::string Text(const Json& j, const char* key) {
    // A missing key and a value of another type both give an empty string, so callers have one
    // case to test.
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

// A clip needs its title and motif; the colours fall back to the defaults one by one.
std::optional<PromoClip> ClipOf(const Json& j) {
    // This check must come first, because Json::value throws on anything but an object.
    if (!j.is_object()) return std::nullopt;
    auto motif = MotifOf(Text(j, "motif"));
    PromoClip clip;
    clip.title = Text(j, "title");
    clip.tagline = Text(j, "tagline");
    if (!motif || clip.title.empty()) return std::nullopt;
    clip.motif = *motif;
    // A missing key yields a null Json, which ColorOf rejects, so the clip keeps its default
    // colour.
    if (auto c = ColorOf(j.value("sky", Json()))) clip.sky = *c;
    if (auto c = ColorOf(j.value("ground", Json()))) clip.ground = *c;
    if (auto c = ColorOf(j.value("accent", Json()))) clip.accent = *c;
    return clip;
}

}  // namespace

const std::string& VideoAndUrl::url() const {
    return engine::Platform::PlatformName() == "iOS" ? iosUrl : androidUrl;
}

std::optional<CPVideoList> CPVideoList::Parse(const std::string& text, const std::string& file) {
    // With exceptions turned off, malformed text gives a discarded value. That is no array either,
    // so the one check below covers both bad syntax and a wrong top-level type.
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_array()) {
        engine::LogError("[Quillory] " + file + " must be a list of promoted games");
        return std::nullopt;
    }
    CPVideoList videos;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        // The order matters: the value is read as a number only after the entry is known to be an
        // object with a numeric weight. Negative weights are refused because the button's draw
        // subtracts weights as it walks the list.
        bool weightOk = e.is_object() && e.contains("weight") && e["weight"].is_number() && e["weight"].get<double>() >= 0 &&
                        e["weight"].get<double>() <= 1e6;
        if (!weightOk) {
            engine::LogError("[Quillory] " + file + ": entry " + std::to_string(i) +
                             " needs a weight from 0 to 1000000; skipped");
            continue;
        }
        VideoAndUrl entry;
        entry.name = Text(e, "name");
        entry.weight = e["weight"].get<float>();
        entry.iosUrl = Text(e, "iosUrl");
        entry.androidUrl = Text(e, "androidUrl");
        if (e.contains("videoClip")) entry.videoClip = ClipOf(e["videoClip"]);
        videos.list.push_back(std::move(entry));
    }
    return videos;
}

std::filesystem::path CPVideoList::ResourceFile() {
    return CSVReader::AssetsFolder() / "publisher" / (std::string(kResourceName) + ".json");
}

CPVideoList CPVideoList::LoadResource() {
    auto text = engine::ReadWholeFile(ResourceFile());
    if (!text) {
        engine::LogError("[Quillory] cannot read " + ResourceFile().string());
        return {};
    }
    return Parse(*text, ResourceFile().string()).value_or(CPVideoList{});
}

}  // namespace Quillory
