// The figures --frame-stats prints: percentiles over a window of the latest samples.

#include <gtest/gtest.h>

#include "render/FrameStats.h"

namespace render {
namespace {

// Fills windows of known numbers and checks which sample each percentile picks, then reads the
// running process's own figures within loose bounds. An empty window answers 0.
TEST(SampleWindow, GivesNearestRankPercentiles) {
    SampleWindow w(100);
    EXPECT_EQ(w.Percentile(50), 0) << "no samples yet";
    for (int i = 100; i >= 1; --i) w.Add(i);  // order does not matter
    EXPECT_EQ(w.Percentile(50), 50);
    EXPECT_EQ(w.Percentile(95), 95);
    EXPECT_EQ(w.Percentile(100), 100);
    // A tenth of a percent of 100 samples is rank 0.1, which rounds up to the first, the smallest.
    EXPECT_EQ(w.Percentile(0.1), 1);
}

TEST(SampleWindow, KeepsOnlyTheLatestSamples) {
    SampleWindow w(4);
    for (double ms : {100.0, 100.0, 100.0, 100.0, 1.0, 2.0, 3.0, 4.0}) w.Add(ms);
    EXPECT_EQ(w.Count(), 4u);
    EXPECT_EQ(w.Percentile(100), 4) << "the slow start has dropped out";
    // Rank 2 of four, not the mean of 2 and 3.
    EXPECT_EQ(w.Percentile(50), 2);
}

TEST(ProcessFigures, AreReadOnThisSystem) {
    MemoryFigures memory = ReadMemory();
    EXPECT_GT(memory.residentMb, 1);
    EXPECT_GE(memory.peakMb, memory.residentMb);
    double age = SecondsSinceProcessStart();
    EXPECT_GE(age, 0);
    EXPECT_LT(age, 3600);
}

}  // namespace
}  // namespace render
