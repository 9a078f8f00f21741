/*
 * Gathers frame timings into sliding windows and reports their medians and 95th percentiles. A
 * frame must call FrameBegin, then PassBegin and PassEnd for each pass, then FrameEnd, with the GL
 * context current. Timer query results wait in a ring of slots until their slot comes round again;
 * without queries, frames alternate between timing the passes and timing the CPU. Report first
 * collects whatever results still wait.
 */
#include "render/FrameStats.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "render/GL.h"

namespace render {

void SampleWindow::Add(double ms) {
    if (samples.size() < capacity) {
        samples.push_back(ms);
        return;
    }
    // next stays 0 while the window fills, so the first overwrite hits the oldest sample. With a
    // capacity of 300, sample 301 replaces index 0 and next becomes 1.
    samples[next] = ms;
    next = (next + 1) % capacity;
}

double SampleWindow::Percentile(double p) const {
    if (samples.empty()) return 0;
    // Sorts a copy, because Add relies on the order in samples to find the oldest.
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    // With 10 samples, p = 95 gives 9.5, rounded up to rank 10 and index 9; p = 50 gives index 4,
    // the lower of the two middle values. The clamp keeps a rank of 0 from wrapping below index 0.
    double rank = std::ceil(p / 100.0 * static_cast<double>(sorted.size()));
    size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(sorted.size()))) - 1;
    return sorted[index];
}

MemoryFigures ReadMemory() {
    MemoryFigures figures;
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    // Reads word by word, so other keys, values and units simply fail both comparisons. The
    // figures are in kB, hence the division by 1024.
    while (status >> key) {
        if (key == "VmRSS:" && status >> kb) figures.residentMb = kb / 1024;
        if (key == "VmHWM:" && status >> kb) figures.peakMb = kb / 1024;
    }
    return figures;
}

double SecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line)) return -1;
    // The command name may hold spaces: the fields are counted from its closing bracket.
    size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    // Skips the bracket and the space after it, so the first field read is the one after the name.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // Field 22 (starttime) is the 20th after the name: skip 19.
    for (int i = 0; i < 19 && fields >> field; ++i) {
    }
    long long ticks = 0;
    if (!(fields >> ticks)) return -1;
    timespec now{};
    // The start time is counted from boot, so the clock must be too. At 100 ticks a second, 12345
    // ticks is 123.45 s after boot; a clock at 125.00 s gives 1.55 s.
    clock_gettime(CLOCK_BOOTTIME, &now);
    double started = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
}

namespace {

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The CPU time of every thread of the process (the game's, the driver's, a software
// rasteriser's), in milliseconds: the work a frame costs, whatever else the machine runs.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Software rasterisers spread a pass over many threads and their timer queries add up the
// threads' times: only the wall clock around a finished pass says how long it took.
bool SoftwareRenderer() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    std::string name(renderer);
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("SwiftShader") != std::string::npos;
}

}  // namespace

// names must stay declared before gpu and frameGpu: members are initialised in declaration order,
// and both take their size from it.
FrameStats::FrameStats(std::vector<std::string> passNames)
    : names(std::move(passNames)), gpu(names.size()), frameGpu(names.size()) {
#if !defined(ISLAND_GL_ES)
    timerQueries = !SoftwareRenderer();
    // The query lists stay empty here, which the destructor checks before deleting.
    if (!timerQueries) return;
    for (auto& ids : queries) {
        ids.resize(names.size());
        glGenQueries(static_cast<GLsizei>(ids.size()), ids.data());
    }
#endif
}

FrameStats::~FrameStats() {
#if !defined(ISLAND_GL_ES)
    for (auto& ids : queries)
        if (!ids.empty()) glDeleteQueries(static_cast<GLsizei>(ids.size()), ids.data());
#endif
}

void FrameStats::AddGameTime(double seconds) {
    // Held until FrameEnd uses and clears it; a second call in the same frame replaces the first.
    gameMs = seconds * 1000;
}

void FrameStats::FrameBegin() {
    auto now = Clock::now();
    double cpuNow = ProcessCpuMs();
    // An interval is clean when the frame it spans was not stalled for timing.
    if (frames > 0 && !finishing) {
        // finishing still describes the previous frame here, as it is set anew further down.
        interval.Add(Ms(now - lastFrameStart));
        work.Add(cpuNow - lastFrameCpu);
    }
    lastFrameStart = now;
    lastFrameCpu = cpuNow;
    // The slot's old results must be read before PassBegin starts its queries again. Frame 4, for
    // example, first collects what frame 0 left in slot 0.
    if (timerQueries && pending[static_cast<size_t>(slot)]) CollectQueries(slot);
    // Without timer queries every other frame finishes each pass to time it; the frames
    // between give the CPU figures and the interval undisturbed.
    finishing = !timerQueries && frames % 2 == 0;
    // Taken again after the collecting, so that any wait for results stays out of the draw-call
    // time.
    frameStart = Clock::now();
}

void FrameStats::PassBegin(int pass) {
#if !defined(ISLAND_GL_ES)
    if (timerQueries) {
        // GL allows one elapsed-time query at a time, so passes must not nest.
        glBeginQuery(GL_TIME_ELAPSED, queries[static_cast<size_t>(slot)][static_cast<size_t>(pass)]);
        return;
    }
#endif
    if (!finishing) return;
    // Drains earlier work first, so the clock covers this pass alone.
    glFinish();
    passStart = Clock::now();
}

void FrameStats::PassEnd(int pass) {
#if !defined(ISLAND_GL_ES)
    if (timerQueries) {
        glEndQuery(GL_TIME_ELAPSED);
        return;
    }
#endif
    if (!finishing) return;
    glFinish();
    frameGpu[static_cast<size_t>(pass)] = Ms(Clock::now() - passStart);
}

void FrameStats::FrameEnd() {
    if (frames == 0) {
        // The first frame counts as drawn once the GL has really drawn it.
        glFinish();
        firstFrameSeconds = SecondsSinceProcessStart();
    }
    if (timerQueries) {
        pending[static_cast<size_t>(slot)] = true;
        slot = (slot + 1) % kFramesInFlight;
    }
    // Stalled frames give only GPU samples, the rest CPU samples. With timer queries finishing
    // stays false, so every frame takes the second branch.
    if (finishing) {
        double total = 0;
        for (size_t i = 0; i < names.size(); ++i) {
            gpu[i].Add(frameGpu[i]);
            total += frameGpu[i];
        }
        gpuTotal.Add(total);
    } else {
        double submitMs = Ms(Clock::now() - frameStart);
        update.Add(gameMs);
        submit.Add(submitMs);
        cpu.Add(gameMs + submitMs);
    }
    // A frame without AddGameTime then counts no update time instead of repeating the last one.
    gameMs = 0;
    ++frames;
}

void FrameStats::CollectQueries(int which) {
#if !defined(ISLAND_GL_ES)
    auto& ids = queries[static_cast<size_t>(which)];
    double total = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        GLuint64 ns = 0;
        // Asking for the result blocks until the GPU has it. It comes in nanoseconds, so 2,500,000
        // becomes 2.5 ms.
        glGetQueryObjectui64v(ids[i], GL_QUERY_RESULT, &ns);
        double ms = static_cast<double>(ns) / 1e6;
        gpu[i].Add(ms);
        total += ms;
    }
    gpuTotal.Add(total);
#else
#endif
    // Keeps FrameBegin and Report from adding the same results twice.
    pending[static_cast<size_t>(which)] = false;
}

std::string FrameStats::Report() {
    // Without this, a run shorter than the ring would report no GPU times from its queries.
    for (int i = 0; i < kFramesInFlight; ++i)
        if (pending[static_cast<size_t>(i)]) CollectQueries(i);
    char line[160];
    std::string text;
    auto add = [&](const std::string& what, const SampleWindow& w) {
        std::snprintf(line, sizeof line, "  %-22s median %7.2f ms   p95 %7.2f ms\n", what.c_str(),
                      w.Percentile(50), w.Percentile(95));
        text += line;
    };
    // The sample count is that of the GPU total, which grows only every other frame without timer
    // queries: 100 frames give 50 samples.
    std::snprintf(line, sizeof line,
                  "frame stats: %lld frames drawn, figures over the last %zu samples of each\n", frames,
                  gpuTotal.Count());
    text += line;
    std::snprintf(line, sizeof line, "  GPU times from %s\n",
                  timerQueries ? "timer queries" : "the clock around each pass, finished, every other frame");
    text += line;
    add("CPU update", update);
    add("CPU draw calls", submit);
    add("CPU frame", cpu);
    add("frame interval", interval);
    add("CPU all threads", work);
    for (size_t i = 0; i < names.size(); ++i) add("GPU " + names[i], gpu[i]);
    add("GPU all passes", gpuTotal);
    MemoryFigures memory = ReadMemory();
    std::snprintf(line, sizeof line, "  memory: %.1f MB resident now, %.1f MB at the peak\n",
                  memory.residentMb, memory.peakMb);
    text += line;
    // Negative until a first frame has ended, and also when the start time could not be read; the
    // line is then left out.
    if (firstFrameSeconds >= 0) {
        std::snprintf(line, sizeof line, "  first frame drawn %.3f s after the process started\n",
                      firstFrameSeconds);
        text += line;
    }
    return text;
}

}  // namespace render
