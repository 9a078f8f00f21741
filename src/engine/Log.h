#pragma once
// One-line logging. Game code logs a clear line and carries on where a real engine would
// have thrown; tests can capture the lines.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view m) { Log(LogLevel::Info, m); }
inline void LogWarning(std::string_view m) { Log(LogLevel::Warning, m); }
inline void LogError(std::string_view m) { Log(LogLevel::Error, m); }

// Replaces the sink (stderr by default); pass an empty function to restore it.
using LogSink = std::function<void(LogLevel, std::string_view)>;
void SetLogSink(LogSink sink);
// Hides info lines from the default sink (the headless runner keeps its output clean).
void SetLogQuiet(bool quiet);

}  // namespace engine
