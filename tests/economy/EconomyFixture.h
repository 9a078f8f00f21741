#pragma once
// Helpers of the economy tests: a clean temporary folder per test, captured log lines and a log
// of what the records announced.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "economy/MapData.h"
#include "economy/PlayerData.h"
#include "engine/Log.h"
#include "support/TestSupport.h"

inline std::filesystem::path CleanTestDir() {
    return CleanTestFolder("economy");
}

// Collects the log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::SetLogSink([this](engine::LogLevel level, std::string_view line) {
            (level == engine::LogLevel::Error ? errors : others).emplace_back(line);
        });
    }
    ~LogCapture() { engine::SetLogSink({}); }
    std::string AllErrors() const {
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        return all;
    }
    std::vector<std::string> errors;
    std::vector<std::string> others;
};

// Writes down what the records it follows announce, one line per event: "gold",
// "secondGold", "happiness", "ticket", "humun", or "island N Upgraded" and so on.
class ChangeLog {
public:
    ChangeLog() = default;
    ChangeLog(const ChangeLog&) = delete;
    ChangeLog& operator=(const ChangeLog&) = delete;
    ~ChangeLog() {
        for (auto& stop : stops) stop();
    }

    void Follow(PlayerData::Resource& r) {
        Note(r.goldChanged, "gold");
        Note(r.secondGoldChanged, "secondGold");
        Note(r.happinessChanged, "happiness");
        Note(r.ticketChanged, "ticket");
        Note(r.humunChanged, "humun");
    }
    void Follow(MapData::Island& islands) {
        const engine::ListenerId id = islands.changed.Add([this](int number, MapData::Island::Change c) {
            static const char* const names[] = {"Upgraded", "MinionAdded", "GoldBonus", "CostDiminished"};
            lines.push_back("island " + std::to_string(number) + " " + names[static_cast<int>(c)]);
        });
        stops.push_back([&islands, id] { islands.changed.Remove(id); });
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    std::vector<std::string> lines;

private:
    void Note(RecordEvent<>& event, std::string name) {
        const engine::ListenerId id = event.Add([this, name] { lines.push_back(name); });
        stops.push_back([&event, id] { event.Remove(id); });
    }
    std::vector<std::function<void()>> stops;
};
