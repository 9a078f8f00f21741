#pragma once
// Helpers of the economy tests: a clean temporary folder per test, captured log lines, small
// stand-ins for the house, HUD and game manager that record what the records told them.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "economy/EconomyHooks.h"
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

struct RecordingHouse : EconomyHouse {
    explicit RecordingHouse(int number) : island(number) {}
    int IslandNumber() const override { return island; }
    void SetLevel(int v) override { level = v; }
    void SetYield(const Amount& v) override { gold = v; }
    void SetUpgradeCost(const Amount& v) override { upgrade = v; }
    void SetInfoText(const std::string& v) override { name = v; }
    void SetCycleTime(float v) override { time = v; }
    void SetGoldLabel(const std::string& v) override { goldText = v; }
    void SetAutomatic(bool v) override { autoResource = v; }
    void InvokeAutoUpgrade() override { ++autoUpgrades; }

    int island;
    int level = 0;
    Amount gold, upgrade;
    std::string name, goldText;
    float time = 0;
    bool autoResource = false;
    int autoUpgrades = 0;
};

struct RecordingHud : EconomyHud {
    void SetSecondGoldText(const std::string& t) override { secondGold = t; }
    void SetHumunCountText(const std::string& t) override { humun = t; }
    std::string secondGold, humun;
};

struct RecordingGameManager : EconomyGameManager {
    EconomyHouse* IslandHouse(int number) override {
        auto it = houses.find(number);
        return it == houses.end() ? nullptr : it->second;
    }
    void Builder_Search() override { ++searches; }
    std::map<int, EconomyHouse*> houses;
    int searches = 0;
};
