#pragma once
// The report of a scripted run: the game sampled every `every` seconds of game time (gold,
// gold per second, the level of every owned island, and the taps, collects and upgrades so
// far), written as JSON when the run ends, with a short summary for the terminal. It holds
// game time only, no wall-clock figure: the same seed and the same start give the same bytes.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/PlayTally.h"
#include "app/RunAgent.h"
#include "engine/Events.h"
#include "ui/WatchMode.h"

class Builder;

namespace app {

struct PlaySample {
    double time = 0;
    std::string gold = "0";           // decimal
    std::string goldPerSecond = "0";  // decimal
    std::vector<int> levels;          // one per owned island, in island order
    std::vector<int> minions;         // one per owned island: its minions, in island order
    int islands = 0;                  // islands owned
    int villagers = 0;                // villagers on the islands (a bought one from its door)
    std::string happiness = "0";      // decimal
    int questLevel = 0;               // the main quests rewarded so far
    int tutorialLevel = 0;            // the stored "Tutorial_Level" (0 to 4)
    int tutorialClear = 0;            // the stored "Tutorial_Clear": 1 once the tutorial is over
    PlayTally tally;
    long long adsShown = 0;  // interstitial and rewarded ads shown so far
};

class PlayReport : public RunAgent {
public:
    // Writes to file when the run finishes (nothing when file is empty).
    PlayReport(std::filesystem::path file, double every, std::optional<std::uint64_t> seed, bool autoplay,
               std::ostream* summaryOut);
    ~PlayReport() override;
    PlayReport(const PlayReport&) = delete;
    PlayReport& operator=(const PlayReport&) = delete;

    // Every analytics event the game reported, in order.
    struct Event {
        double time = 0;
        std::string name;
        std::vector<std::pair<std::string, std::string>> parameters;
    };
    const std::vector<Event>& events() const { return reported; }

    // Where the autoplayer counts its taps.
    PlayTally& tally() { return counts; }
    const std::vector<PlaySample>& samples() const { return taken; }

    void BeforeFrame(engine::Engine&) override;
    void AfterFrame(engine::Engine&) override;
    // Takes the last sample, writes the file and the summary; 1 when the file cannot be written.
    int Finish(engine::Engine&) override;

    std::string Json() const;
    std::string Summary() const;

private:
    PlaySample Sample() const;
    void Observe();

    std::filesystem::path file;
    double every;
    std::optional<std::uint64_t> seed;
    bool autoplay;
    std::ostream* summaryOut;
    PlayTally counts;
    std::vector<PlaySample> taken;
    double nextSample = 0;
    unsigned long long frames = 0;
    std::vector<const Builder*> wasFull;  // the houses whose bar was full after the last frame
    long long levelSum = -1;              // -1: not seen yet
    long long lastIslandCount = 0;
    long long placedSeen = -1;  // placed objects in the map record after the last frame; -1: not seen yet
    bool written = false;  // the report file is there
    std::optional<engine::ListenerId> garbageListener;  // counts pickups once the records exist
    std::vector<Event> reported;
    engine::ListenerId eventListener = 0;
    std::function<void(const SavedPicture&)> previousSaved;  // watch mode's listener before ours
};

}  // namespace app
