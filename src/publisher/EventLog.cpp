/*
 * Appends records as JSON lines and keeps the file near its limit by moving it aside. The
 * constructor takes the current length from disk; after that Write adds up the bytes itself,
 * asking RotateIfFull before each append. The debug log and the onRecord listeners get the record
 * even when the file write fails.
 */
#include "publisher/EventLog.h"

#include <fstream>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace Quillory {

namespace {
bool DebugRun() {
#ifndef NDEBUG
    return true;
#else
    engine::Settings* settings = engine::Settings::Current();
    return settings && settings->GetInt(EventLog::kDebugSetting) == 1;
#endif
}
}  // namespace

EventLog::EventLog(std::filesystem::path file, std::size_t limit_)
    : logRecords(DebugRun()), path(std::move(file)), limit(limit_) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // A file that does not exist yet reports an error here, which counts as size 0.
    auto bytes = std::filesystem::file_size(path, ec);
    size = ec ? 0 : static_cast<std::size_t>(bytes);
}

std::filesystem::path EventLog::olderFile() const {
    std::filesystem::path older = path;
    older += ".1";
    return older;
}

bool EventLog::Writable(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Opening in append mode keeps existing content but creates the file if it is missing.
    std::ofstream probe(file, std::ios::app);
    return static_cast<bool>(probe);
}

void EventLog::RotateIfFull(std::size_t incoming) {
    // An empty file is never moved, so a record longer than the limit is still written. With a
    // limit of 1000 and 950 bytes used, 50 more fit and 51 rotate.
    if (size == 0 || size + incoming <= limit) return;
    std::error_code ec;
    std::filesystem::rename(path, olderFile(), ec);
    // If the rename fails, size stays, so the next write tries again while the file goes on
    // growing.
    if (!ec) size = 0;
}

bool EventLog::Write(const nlohmann::ordered_json& record) {
    std::string line = record.dump() + "\n";
    RotateIfFull(line.size());
    // Binary mode keeps each line end one byte, so the size added below matches the file.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line;
    bool ok = static_cast<bool>(out.flush());
    if (ok) {
        size += line.size();
    } else if (!complained) {
        engine::LogWarning("[Quillory] cannot write " + path.string() + "; events are not kept");
        complained = true;
    }
    if (logRecords) engine::LogInfo("[Quillory] " + line.substr(0, line.size() - 1));
    onRecord.Invoke(record);
    return ok;
}

}  // namespace Quillory
