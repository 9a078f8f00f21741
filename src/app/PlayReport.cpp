/*
 * Watches a scripted run and reports it as JSON and as a short text summary. The constructor hooks
 * the analytics and photo events; BeforeFrame takes the opening sample, and AfterFrame updates the
 * counters by comparing the game with the frame before, then samples whenever the interval has
 * passed. Finish adds a closing sample, writes the file and prints the summary. Json and Summary
 * read only what was stored, so they reflect the last sample and not the live game. The object
 * must outlive the hooks it installs, which its destructor takes out again.
 */
#include "app/PlayReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <numeric>
#include <sstream>

#include "economy/BigIntegerManager.h"
#include "economy/scene/GameManager.h"
#include "economy/LoadManager.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "production/Builder.h"
#include "progression/TutorialGuide.h"
#include "publisher/AdsManager.h"
#include "ui/AnalyticsEvents.h"

namespace app {

namespace {

// Game time to the millisecond: the clock sums float steps, so its last digits are noise.
double Rounded(double seconds) {
    // For example 1.23456 becomes 1235 / 1000, which is 1.235.
    return std::round(seconds * 1000) / 1000;
}

// Samples keep amounts as full decimal text, and the short form with its unit is made only for
// output, so the exact figure is never lost.
std::string Unit(const std::string& decimal) {
    return BigIntegerManager::GetUnit(Amount::Parse(decimal));
}

// An ordered object keeps the keys in the order they are set here, so moving a line changes the
// bytes of the report.
nlohmann::ordered_json SampleJson(const PlaySample& s) {
    nlohmann::ordered_json j;
    j["time"] = s.time;
    j["gold"] = s.gold;
    j["goldText"] = Unit(s.gold);
    j["goldPerSecond"] = s.goldPerSecond;
    j["goldPerSecondText"] = Unit(s.goldPerSecond) + "/s";
    j["levels"] = s.levels;
    j["minions"] = s.minions;
    j["islands"] = s.islands;
    j["villagers"] = s.villagers;
    j["happiness"] = s.happiness;
    j["taps"] = s.tally.taps;
    j["drags"] = s.tally.drags;
    j["collects"] = s.tally.collects;
    j["upgrades"] = s.tally.upgrades;
    j["screenshots"] = s.tally.screenshots;
    j["boxesOpened"] = s.tally.boxesOpened;
    j["placed"] = s.tally.placed;
    j["questLevel"] = s.questLevel;
    j["tutorialLevel"] = s.tutorialLevel;
    j["tutorialClear"] = s.tutorialClear;
    j["garbageCleaned"] = s.tally.garbageCleaned;
    j["adsShown"] = s.adsShown;
    return j;
}

// Serves the minion counts as well as the island levels: {3, 1} gives "3, 1".
std::string Levels(const std::vector<int>& levels) {
    if (levels.empty()) return "none owned";
    std::string text;
    for (size_t i = 0; i < levels.size(); ++i) text += (i ? ", " : "") + std::to_string(levels[i]);
    return text;
}

}  // namespace

// An interval of zero or less becomes 10, because the sampling loop in AfterFrame would never get
// past the clock with a step that does not advance. The hooks below capture this, which is why the
// class cannot be copied.
PlayReport::PlayReport(std::filesystem::path file_, double every_, std::optional<std::uint64_t> seed_,
                       bool autoplay_, std::ostream* summaryOut_)
    : file(std::move(file_)),
      every(every_ > 0 ? every_ : 10),
      seed(seed_),
      autoplay(autoplay_),
      summaryOut(summaryOut_) {
    // The listener id is kept for the destructor. Events are stored as they arrive, each with the
    // game time of that moment.
    eventListener =
        AnalyticsEvents::logged.Add([this](const std::string& name, const Quillory::EventParameters& p) {
            reported.push_back({Rounded(engine::Time::time()), name, p});
        });
    // WatchMode::saved holds a single function, so the one already there is kept and called after
    // the count. Reports that overlap must be destroyed in reverse order, or an older hook would
    // be put back over a newer one.
    previousSaved = WatchMode::saved;
    WatchMode::saved = [this](const SavedPicture& picture) {
        if (picture.ok) ++counts.screenshots;
        if (previousSaved) previousSaved(picture);
    };
}

PlayReport::~PlayReport() {
    // The records may never have appeared or may already be gone, so both the listener and the
    // instance are tested.
    if (garbageListener && LoadManager::instance) LoadManager::instance->events.garbageEvent.Remove(*garbageListener);
    AnalyticsEvents::logged.Remove(eventListener);
    WatchMode::saved = previousSaved;
}

PlaySample PlayReport::Sample() const {
    PlaySample s;
    s.time = Rounded(engine::Time::time());
    s.tally = counts;
    s.adsShown = Quillory::AdsManager::adsShown;
    // Before the records exist only the time, the counters and the ads are filled in; the rest
    // keeps its defaults, such as gold "0" and no levels.
    if (!LoadManager::instance) return s;
    const LoadManager& records = *LoadManager::instance;
    s.gold = records.player.resource.current_Gold.ToString();
    s.goldPerSecond = records.player.resource.second_Gold.ToString();
    s.levels.assign(records.mapData.island.level.begin(), records.mapData.island.level.end());
    s.minions.assign(records.mapData.island.minionCount.begin(), records.mapData.island.minionCount.end());
    s.islands = records.mapData.island.Count();
    s.happiness = std::to_string(records.player.resource.current_happiness);
    s.questLevel = records.player.resource.questLevel;
    s.tutorialLevel = TutorialGuide::Level();
    s.tutorialClear = TutorialGuide::Cleared() ? 1 : 0;
    // Villagers come from the scene and not from the records, so they stay 0 while there is no
    // GameManager.
    if (GameManager::instance) s.villagers = static_cast<int>(GameManager::instance->components.human.size());
    return s;
}

// Collects show as a full bar emptied; upgrades as the owned islands' levels rising.
void PlayReport::Observe() {
    // Gathers the houses whose bar is full now, to be compared with the list from the last frame.
    // Empty slots and houses without a bar are skipped.
    std::vector<const Builder*> full;
    if (GameManager::instance)
        for (const Builder* house : GameManager::instance->components.getBuilders)
            if (house && house->oBJ.time_Fill && house->oBJ.time_Fill->fillAmount() >= 1)
                full.push_back(house);
    // A house that was full and no longer is counts as one collect. The old pointers are only
    // compared by address here, not followed.
    for (const Builder* house : wasFull)
        if (std::find(full.begin(), full.end(), house) == full.end()) ++counts.collects;
    wasFull = std::move(full);
    if (!LoadManager::instance) return;
    // The records may not exist yet when the report is built, so this hook waits for them. The
    // stored id makes sure it is added once, and not again each frame.
    if (!garbageListener)
        garbageListener = LoadManager::instance->events.garbageEvent.Add([this] { ++counts.garbageCleaned; });
    const auto& levels = LoadManager::instance->mapData.island.level;
    // The 0LL start makes the sum a long long; a plain 0 would add up in int.
    long long sum = std::accumulate(levels.begin(), levels.end(), 0LL);
    long long count = static_cast<long long>(levels.size());
    // A newly bought island starts at level 1: that is no upgrade.
    long long gained = (sum - levelSum) - (count - lastIslandCount);
    // Levels {3, 2} turning into {3, 3, 1} raise the sum from 5 to 7 and the count from 2 to 3, so
    // gained is 2 - 1 = 1 upgrade. The first look has levelSum at -1 and only sets the baseline,
    // so levels loaded from a save are not counted.
    if (levelSum >= 0 && gained > 0) counts.upgrades += gained;
    levelSum = sum;
    lastIslandCount = count;
    // What was built shows as the map record's placed objects growing.
    const long long built = static_cast<long long>(LoadManager::instance->mapData.placed_Object.Count());
    // Only growth counts: from 10 to 12 adds 2, and a drop to 11 adds nothing but lowers the
    // baseline. The -1 start keeps objects already in the map out of the count.
    if (placedSeen >= 0 && built > placedSeen) counts.placed += built - placedSeen;
    placedSeen = built;
}

void PlayReport::BeforeFrame(engine::Engine&) {
    // Acts on the first frame only, so the first sample shows the game before any frame of the run
    // has changed it.
    if (!taken.empty()) return;
    taken.push_back(Sample());
    nextSample = every;
}

void PlayReport::AfterFrame(engine::Engine&) {
    ++frames;
    // Has to come before the sampling, so that a sample includes what happened in this very frame.
    Observe();
    // The small slack accepts a clock whose summed steps land just short of the mark. The mark
    // moves by the interval and not from the current time, so samples do not drift, and an
    // interval shorter than a frame yields several samples in that frame.
    while (engine::Time::time() >= nextSample - 1e-9) {
        taken.push_back(Sample());
        nextSample += every;
    }
}

int PlayReport::Finish(engine::Engine&) {
    // Skipped when the last sample already has this time, so a run ending exactly on a mark has no
    // double. With samples every 10 s from 0, a run to 25 s gives 0, 10, 20 and 25.
    if (taken.empty() || taken.back().time < Rounded(engine::Time::time())) taken.push_back(Sample());
    // Written first, so that the summary names the file only when it is there.
    int code = 0;
    if (!file.empty()) {
        const engine::FileResult result = engine::WriteFileAtomic(file, Json());
        written = result.ok();
        if (!written) {
            std::fprintf(stderr, "island_village: cannot write the report: %s\n", result.error.c_str());
            code = 1;
        }
    }
    // Printed even when the file failed; the summary then lacks its report line and the exit code
    // is 1.
    if (summaryOut) *summaryOut << Summary();
    return code;
}

std::string PlayReport::Json() const {
    nlohmann::ordered_json j;
    // A run without a seed writes null, which keeps it apart from seed 0.
    j["seed"] = seed ? nlohmann::ordered_json(*seed) : nlohmann::ordered_json(nullptr);
    j["autoplay"] = autoplay;
    j["step"] = "1/60";
    j["frames"] = frames;
    j["seconds"] = taken.empty() ? 0.0 : taken.back().time;
    j["sampleEvery"] = every;
    // Repeats the last entry of the samples, so a reader can get the outcome without going through
    // the array.
    j["final"] = taken.empty() ? nlohmann::ordered_json::object() : SampleJson(taken.back());
    nlohmann::ordered_json samples = nlohmann::ordered_json::array();
    for (const PlaySample& s : taken) samples.push_back(SampleJson(s));
    j["samples"] = std::move(samples);
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const Event& e : reported) {
        nlohmann::ordered_json parameters = nlohmann::ordered_json::array();
        // Each parameter becomes a two-element array, [key, value], which keeps the order and any
        // repeated keys; an object could not hold the same key twice.
        for (const auto& [key, value] : e.parameters) parameters.push_back({key, value});
        events.push_back({{"time", e.time}, {"name", e.name}, {"parameters", parameters}});
    }
    j["events"] = std::move(events);
    return j.dump(2) + "\n";
}

std::string PlayReport::Summary() const {
    // Without a sample there is no last one to read, so the text is empty.
    if (taken.empty()) return {};
    const PlaySample& last = taken.back();
    std::ostringstream out;
    out << "island_village: " << last.time << " s of game time in " << frames << " frames"
        << (seed ? ", seed " + std::to_string(*seed) : std::string()) << (autoplay ? ", autoplay" : "")
        << "\n"
        << "  gold " << Unit(last.gold) << " (" << last.gold << "), " << Unit(last.goldPerSecond) << "/s\n"
        << "  islands " << last.islands << ", levels: " << Levels(last.levels) << "\n"
        << "  minions: " << Levels(last.minions) << "\n"
        << "  taps " << last.tally.taps << ", drags " << last.tally.drags << ", collects "
        << last.tally.collects << ", upgrades " << last.tally.upgrades << "\n"
        << "  villagers " << last.villagers << ", happiness " << last.happiness << ", photos saved "
        << last.tally.screenshots << "\n"
        << "  reward boxes opened " << last.tally.boxesOpened << "\n"
        << "  placed in build mode " << last.tally.placed << "\n"
        << "  quests done " << last.questLevel << ", garbage cleaned " << last.tally.garbageCleaned << "\n"
        << "  tutorial level " << last.tutorialLevel << (last.tutorialClear ? ", cleared" : ", not cleared") << "\n";
    // The flag is set in Finish, so calling Summary before that leaves this line out.
    if (written) out << "  report: " << file.string() << "\n";
    return out.str();
}

}  // namespace app
