#pragma once
// Small helpers every test program shares: a clean folder per test, and the log lines a test
// wants to read.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

// A fresh, empty folder for the running test: <prefix>.<suite>.<test>[.<part>] under the
// build's test folder.
inline std::filesystem::path CleanTestFolder(std::string_view prefix, std::string_view part = {}) {
    auto info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name(prefix);
    for (std::string_view piece :
         {std::string_view(info->test_suite_name()), std::string_view(info->name()), part})
        if (!piece.empty()) name.append(".").append(piece);
    for (char& c : name)
        if (c == '/') c = '_';
    auto dir = std::filesystem::path(ISLAND_TEST_TMP) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Collects the lines logged while it lives: all of them, or those of one level.
class LogLines {
public:
    explicit LogLines(std::optional<engine::LogLevel> only = std::nullopt) {
        engine::SetLogSink([this, only](engine::LogLevel level, std::string_view line) {
            if (!only || level == *only) lines.emplace_back(line);
        });
    }
    ~LogLines() { engine::SetLogSink({}); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    bool Contains(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// The error lines only.
class ErrorLines : public LogLines {
public:
    ErrorLines() : LogLines(engine::LogLevel::Error) {}
};
