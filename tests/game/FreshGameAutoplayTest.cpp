// A fresh game played by the autoplayer, as the real program runs it headless from an empty data
// folder: the tutorial is over within ten minutes and the second island bought within half an
// hour.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

using testing_support::FreshTempFolder;
using testing_support::ReadText;
using testing_support::RunGame;

constexpr double kTutorialBy = 600;
constexpr double kRunSeconds = 1800;

class FreshGameAutoplay : public ::testing::TestWithParam<int> {};

TEST_P(FreshGameAutoplay, ClearsTheTutorialAndSavesUpForTheSecondIsland) {
    const std::string seed = std::to_string(GetParam());
    const auto folder = FreshTempFolder("fresh-autoplay-" + seed);
    const auto report = folder / "report.json";
    const auto run =
        RunGame({"--headless", "--seconds", std::to_string(static_cast<int>(kRunSeconds)), "--autoplay",
                 "--seed", seed, "--report", report.string(), "--data-dir", (folder / "data").string()},
                folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto samples = nlohmann::json::parse(ReadText(report))["samples"];
    ASSERT_FALSE(samples.empty());

    double clearedAt = -1;
    for (const auto& sample : samples)
        if (clearedAt < 0 && sample["tutorialClear"] == 1) clearedAt = sample["time"].get<double>();
    EXPECT_GE(clearedAt, 0) << "the tutorial was never cleared";
    EXPECT_LE(clearedAt, kTutorialBy);
    EXPECT_GE(samples.back()["islands"].get<int>(), 2) << "gold " << samples.back()["gold"];
}

// Seeds that once spent the first island's income before the second was saved.
INSTANTIATE_TEST_SUITE_P(Seeds, FreshGameAutoplay, ::testing::Values(1, 2));

}  // namespace
