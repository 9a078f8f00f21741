/*
 * Sends each message to the installed sink, or to stderr when none is set. Quiet mode drops info
 * lines on the stderr route alone, since the sink is tried first.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {

namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
bool& Quiet() {
    static bool quiet = false;
    return quiet;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "";
}
}  // namespace

void Log(LogLevel level, std::string_view message) {
    if (Sink()) {
        Sink()(level, message);
        return;
    }
    if (level == LogLevel::Info && Quiet()) return;
    // The precision bounds the print because a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }
void SetLogQuiet(bool quiet) { Quiet() = quiet; }

}  // namespace engine
