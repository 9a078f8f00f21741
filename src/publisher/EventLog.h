#pragma once
// Where the game's own analytics and attribution layers report: one JSON object a line in a
// file of the data folder, the file moved aside (one older file kept) once it grows past its
// limit. In a debug run every record also goes to the log. Views (a run report) may listen.

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Events.h"

namespace Quillory {

class EventLog {
public:
    static constexpr std::size_t kDefaultLimit = 1024 * 1024;
    // The stored setting that sends the records to the log in a release build too.
    static constexpr const char* kDebugSetting = "Debug_Analytics";

    explicit EventLog(std::filesystem::path file, std::size_t limit = kDefaultLimit);

    // Appends record as one line; false (logged once) when the file cannot be written.
    bool Write(const nlohmann::ordered_json& record);

    const std::filesystem::path& file() const { return path; }
    std::filesystem::path olderFile() const;
    // Whether a log at file could be written (safe off the main thread: it touches no log).
    static bool Writable(const std::filesystem::path& file);

    bool logRecords = false;
    engine::Action<const nlohmann::ordered_json&> onRecord;

private:
    void RotateIfFull(std::size_t incoming);

    std::filesystem::path path;
    std::size_t limit;
    std::size_t size = 0;
    bool complained = false;
};

}  // namespace Quillory
