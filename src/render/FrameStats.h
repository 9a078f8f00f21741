#pragma once
// What a frame costs, measured on the machine it runs on (the --frame-stats flag): the game's
// CPU time per frame, the GPU time of each pass, the interval between frames, the CPU time
// all the process's threads spend on a frame (with a software rasteriser, the whole cost of
// drawing it, and a figure that holds on a busy machine), the process's memory and the time
// from process start to the first drawn frame.
//
// GPU times come from timer queries where the GL has them (desktop GL 3.3); OpenGL ES 3.0 and
// WebGL 2 have none in their core, and a software rasteriser's queries add up the times of its
// threads, so there every other frame brackets each pass with glFinish and times it on the CPU
// (an upper bound: the pipeline stalls between passes); the CPU figures and the interval
// between frames come from the frames in between, which run undisturbed.
// Query results are read a few frames late so that measuring never waits for the GPU.

#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace render {

// The last samples of one figure, in milliseconds; older ones drop out.
class SampleWindow {
public:
    explicit SampleWindow(size_t capacity = 300) : capacity(capacity) {}
    void Add(double ms);
    size_t Count() const { return samples.size(); }
    // Nearest-rank percentile (0 < p <= 100) of the samples held; 0 without samples.
    double Percentile(double p) const;

private:
    size_t capacity;
    size_t next = 0;  // where the next sample goes once the window is full
    std::vector<double> samples;
};

struct MemoryFigures {
    double residentMb = 0;  // now
    double peakMb = 0;      // the most the process has held
};
// Read from /proc/self/status; zeros where the system has no such file.
MemoryFigures ReadMemory();
// Seconds since the process started, from /proc/self/stat (10 ms steps); negative where the
// system does not say.
double SecondsSinceProcessStart();

class FrameStats {
public:
    // The names of the timed steps of a frame, in the order they run.
    explicit FrameStats(std::vector<std::string> passNames);
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // The game's update for the coming frame took this long (the app times its tick).
    void AddGameTime(double seconds);
    void FrameBegin();
    void PassBegin(int pass);
    void PassEnd(int pass);
    void FrameEnd();

    bool UsesTimerQueries() const { return timerQueries; }
    // A few lines for a person: median and 95th percentile of each figure.
    std::string Report();

private:
    static constexpr int kFramesInFlight = 4;
    using Clock = std::chrono::steady_clock;

    // Waits for the slot's results: four frames on, they are normally there.
    void CollectQueries(int slot);

    std::vector<std::string> names;
    bool timerQueries = false;
    // Per slot, one query per pass; a slot is reused kFramesInFlight frames later.
    std::array<std::vector<unsigned>, kFramesInFlight> queries;
    std::array<bool, kFramesInFlight> pending{};
    int slot = 0;
    long long frames = 0;
    double firstFrameSeconds = -1;
    double gameMs = 0;       // this frame's tick
    bool finishing = false;  // this frame's passes are timed with glFinish
    Clock::time_point frameStart, passStart, lastFrameStart;
    SampleWindow update, submit, cpu, interval;
    SampleWindow work;  // CPU time of all the process's threads per frame
    double lastFrameCpu = 0;
    std::vector<SampleWindow> gpu;  // per pass
    SampleWindow gpuTotal;
    std::vector<double> frameGpu;  // this frame's pass times, finish mode
};

}  // namespace render
