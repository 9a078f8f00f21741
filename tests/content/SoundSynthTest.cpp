#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/sounds/SoundSynth.h"

using engine::AudioClip;
using engine::AudioClipPtr;

namespace {

// The names the game plays its effects by, written out here so a typo in the table shows.
const std::vector<std::string> kPlayedNames = {"Button Click", "Get Coin",        "Quest Clear",
                                               "Upgrade",      "Caputre",         "World",
                                               "Pick",         "Character Click", "Heart"};

float Peak(const AudioClip& clip) {
    float peak = 0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) peak = std::max(peak, std::fabs(clip.At(i)));
    return peak;
}

double Energy(const AudioClip& clip) {
    double energy = 0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) energy += double(clip.At(i)) * clip.At(i);
    return energy;
}

// How alike two clips are, from 0 (unrelated) to 1 (the same up to loudness).
double Likeness(const AudioClip& a, const AudioClip& b) {
    double dot = 0;
    std::size_t common = std::min(a.samples.size(), b.samples.size());
    for (std::size_t i = 0; i < common; ++i) dot += double(a.At(i)) * b.At(i);
    return std::fabs(dot) / std::sqrt(Energy(a) * Energy(b));
}

void ExpectPlayable(const AudioClip& clip) {
    ASSERT_FALSE(clip.samples.empty()) << clip.name;
    EXPECT_LE(Peak(clip), 1.f) << clip.name;
    EXPECT_GT(Peak(clip), 0.2f) << clip.name << " is too quiet to hear";
}

class SoundSynthTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        effects = content::SynthesiseEffects();
        music = content::SynthesiseMusic();
    }
    static inline std::vector<AudioClipPtr> effects;
    static inline AudioClipPtr music;
};

}  // namespace

TEST_F(SoundSynthTest, EveryPlayedNameHasAShortCleanClip) {
    ASSERT_EQ(effects.size(), kPlayedNames.size());
    for (std::size_t i = 0; i < kPlayedNames.size(); ++i) {
        SCOPED_TRACE(kPlayedNames[i]);
        ASSERT_TRUE(effects[i]);
        EXPECT_EQ(effects[i]->name, kPlayedNames[i]);
        ExpectPlayable(*effects[i]);
        EXPECT_LT(effects[i]->length(), 2.0);
        // It starts and ends at rest, so it never clicks in or out.
        EXPECT_LT(std::fabs(effects[i]->At(0)), 0.01f);
        EXPECT_LT(std::fabs(effects[i]->At(effects[i]->samples.size() - 1)), 0.01f);
    }
}

TEST_F(SoundSynthTest, EachEffectSoundsUnlikeTheOthers) {
    for (std::size_t i = 0; i < effects.size(); ++i)
        for (std::size_t j = i + 1; j < effects.size(); ++j)
            EXPECT_LT(Likeness(*effects[i], *effects[j]), 0.5)
                << effects[i]->name << " and " << effects[j]->name;
}

TEST_F(SoundSynthTest, EffectsAreFoundByNameAndTheSameOnEveryRun) {
    for (std::size_t i = 0; i < kPlayedNames.size(); ++i) {
        AudioClipPtr again = content::SynthesiseEffect(kPlayedNames[i]);
        ASSERT_TRUE(again) << kPlayedNames[i];
        EXPECT_EQ(again->samples, effects[i]->samples) << kPlayedNames[i];
    }
    EXPECT_EQ(content::SynthesiseEffect("Capture"), nullptr);
    EXPECT_EQ(content::SynthesiseEffect(""), nullptr);
}

TEST_F(SoundSynthTest, MusicIsACalmLoopOfHalfAMinuteOrMore) {
    ASSERT_TRUE(music);
    ExpectPlayable(*music);
    EXPECT_GE(music->length(), 30.0);
    EXPECT_LE(music->length(), 60.0);
    EXPECT_LE(Peak(*music), 0.6f) << "the music should sit under the effects";
}

TEST_F(SoundSynthTest, MusicEndRunsOnIntoItsStart) {
    const long size = long(music->samples.size());
    auto at = [&](long i) { return music->At(std::size_t((i % size + size) % size)); };
    // Bend: how far a sample strays from the line through its two neighbours. Across the loop
    // point it is no larger than the music's own bends nearby; a loop cut off rather than
    // wrapped breaks the line by far more.
    auto bend = [&](long i) { return std::fabs(at(i + 1) - 2 * at(i) + at(i - 1)); };
    float largestBend = 0;
    for (long i = 2; i < 4000; ++i) largestBend = std::max({largestBend, bend(i), bend(-i)});
    EXPECT_LE(bend(0), largestBend);
    EXPECT_LE(bend(-1), largestBend);
    EXPECT_LT(std::fabs(at(0) - at(-1)), 0.05f);
    // The sound goes on across the join: the start is not a fade-in from silence.
    float startLevel = 0;
    for (long i = 0; i < 2000; ++i) startLevel = std::max(startLevel, std::fabs(at(i)));
    EXPECT_GT(startLevel, 0.05f);
}

TEST_F(SoundSynthTest, MusicIsTheSameOnEveryRun) {
    EXPECT_EQ(content::SynthesiseMusic()->samples, music->samples);
}
