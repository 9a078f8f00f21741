#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "content/sounds/MusicRenderer.h"
#include "content/sounds/MusicScore.h"
#include "content/sounds/MusicStream.h"
#include "content/sounds/SoundSynth.h"
#include "content/sounds/SynthParts.h"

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

// The first sample of got that is not whole's from start on (round the loop), or got's size.
std::size_t FirstDifference(const std::vector<std::int16_t>& got, const AudioClip& whole,
                            std::int64_t start) {
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] != whole.samples[(static_cast<std::size_t>(start) + i) % whole.samples.size()]) return i;
    return got.size();
}

// What a renderer gives from where it was sought to, in uneven pieces (one, a mixer's frame, a
// block, more than two), so that block ends and the loop point fall anywhere inside them.
std::vector<std::int16_t> RenderInPieces(content::MusicRenderer& renderer, std::size_t frames) {
    std::vector<std::int16_t> got(frames);
    constexpr std::size_t kPieces[] = {1, 735, 4096, 9999};
    for (std::size_t done = 0, k = 0; done < got.size(); ++k) {
        std::size_t piece = std::min(kPieces[k % std::size(kPieces)], got.size() - done);
        renderer.Render(std::span(got.data() + done, piece));
        done += piece;
    }
    return got;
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

// The music made as it plays, block by block, against the whole synthesis: the same samples
// bit for bit, across the loop point and from wherever it starts.
class MusicMadeAsItPlaysTest : public SoundSynthTest {
protected:
    static void SetUpTestSuite() {
        SoundSynthTest::SetUpTestSuite();
        renderer = std::make_unique<content::MusicRenderer>();
        measured = renderer->Measure();
    }
    static void TearDownTestSuite() { renderer.reset(); }

    static std::size_t FirstDifference(const std::vector<std::int16_t>& got, std::int64_t start) {
        return ::FirstDifference(got, *music, start);
    }

    static inline std::unique_ptr<content::MusicRenderer> renderer;
    static inline bool measured = false;
};

TEST_F(MusicMadeAsItPlaysTest, IsTheWholeSynthesisSampleForSampleAcrossTheLoopPoint) {
    ASSERT_TRUE(measured);
    ASSERT_EQ(renderer->frameCount(), music->frameCount());
    renderer->Seek(0);
    // A loop and a quarter, so that the loop point falls inside a piece.
    std::vector<std::int16_t> got = RenderInPieces(*renderer, music->samples.size() * 5 / 4);
    std::size_t differs = FirstDifference(got, 0);
    EXPECT_EQ(differs, got.size()) << "first differs at sample " << differs;
}

TEST_F(MusicMadeAsItPlaysTest, StartsAnywhereWithTheWholeSynthesisSamples) {
    ASSERT_TRUE(measured);
    const std::int64_t size = music->frameCount();
    const auto echo = static_cast<std::int64_t>(content::synth::ToFrames(content::synth::kEchoDelay));
    for (std::int64_t start :
         {std::int64_t{0}, std::int64_t{1}, echo - 1, echo, size / 2, size - 5, size + 7}) {
        SCOPED_TRACE(start);
        renderer->Seek(start);
        std::vector<std::int16_t> got(3000);
        renderer->Render(got);
        EXPECT_EQ(FirstDifference(got, start % size), got.size());
    }
}

// The stream's thread, its ring and the reader: what is read in mixer-sized pieces is the loop,
// and a read elsewhere (the music played again) starts it there. Nothing is ready before it is
// asked to be made.
TEST_F(MusicMadeAsItPlaysTest, TheStreamReadsTheLoopInOrderAndStartsAgainWhereAsked) {
    content::MusicStream stream;
    std::vector<float> piece(735);
    EXPECT_EQ(stream.Read(0, piece), 0u);
    stream.Prepare();
    auto readFrom = [&](std::int64_t position, std::size_t frames) {
        std::vector<std::int16_t> got;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (got.size() < frames && std::chrono::steady_clock::now() < until) {
            std::size_t count =
                stream.Read(position, std::span(piece).first(std::min(piece.size(), frames - got.size())));
            for (std::size_t i = 0; i < count; ++i) got.push_back(AudioClip::ToSample(piece[i]));
            position = (position + static_cast<std::int64_t>(count)) % stream.frameCount();
            if (count == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return got;
    };
    const std::int64_t size = stream.frameCount();
    std::vector<std::int16_t> first = readFrom(0, static_cast<std::size_t>(size) + 100000);
    ASSERT_EQ(first.size(), static_cast<std::size_t>(size) + 100000) << "the stream ran dry";
    EXPECT_EQ(FirstDifference(first, 0), first.size());
    std::vector<std::int16_t> again = readFrom(0, 50000);
    EXPECT_EQ(FirstDifference(again, 0), again.size());
    std::vector<std::int16_t> elsewhere = readFrom(size / 3, 20000);
    EXPECT_EQ(FirstDifference(elsewhere, size / 3), elsewhere.size());
}

// Any score, walked by both the whole synthesis and the renderer, gives the same samples. Each
// small score puts one thing where the two walks could part: a sound across the loop point, a
// dry part under the echoed one, partials left out, a rendering reused at another level.
namespace {

using namespace content::synth;

constexpr Partial kOneTone[] = {{1, 1, 1}};
constexpr Instrument kPluck{&Waves::sine, kMarimba, kStruckAttack, 0.5, 1.4, true};
constexpr Instrument kBell{&Waves::sine, kGlockenspiel, kStruckAttack, 0.7, 1.6, true};
constexpr Instrument kHeld{&Waves::warm, kOneTone, 0.01, 0.8, 2.2, false};
constexpr std::size_t kLoop = 2 * 44100;

Pad PadOf(std::vector<PadVoice> voices) {
    Pad pad{.wave = &Waves::warm,
            .gain = 0.08f,
            .frames = 22050,
            .rise = std::vector<float>(4410),
            .voices = voices};
    for (std::size_t n = 0; n < pad.rise.size(); ++n) pad.rise[n] = float(n) / pad.rise.size();
    return pad;
}

struct ScoreCase {
    const char* what;
    std::vector<ScoreNote> notes;
    std::vector<PadVoice> pad;
};

const ScoreCase kScores[] = {
    {"a pluck rings on past the loop's end into its start", {{kLoop - 2000, 72, 0.3f, &kPluck}}, {}},
    {"a dry held note under a bell on the same frame",
     {{1000, 40, 0.3f, &kHeld}, {1000, 79, 0.09f, &kBell}},
     {}},
    {"a bell so high that its upper partials are left out", {{500, 115, 0.2f, &kBell}}, {}},
    {"one pitch twice at two levels", {{0, 60, 0.3f, &kPluck}, {22050, 60, 0.1f, &kPluck}}, {}},
    {"a pad voice held across the loop point", {}, {{kLoop - 5000, Increment(220.5)}}},
    {"nothing at all", {}, {}},
};

}  // namespace

TEST(MusicScoreTest, AnyScoreIsTheSameWholeAndMadeAsItPlays) {
    for (const ScoreCase& c : kScores) {
        SCOPED_TRACE(c.what);
        Score score{.loopFrames = kLoop, .pad = PadOf(c.pad), .notes = c.notes};
        AudioClipPtr whole = content::SynthesiseMusic(score);
        ASSERT_EQ(whole->samples.size(), kLoop);
        bool silent = c.notes.empty() && c.pad.empty();
        EXPECT_EQ(Peak(*whole) == 0.f, silent) << "a score with something in it is heard";
        content::MusicRenderer renderer(score);
        ASSERT_TRUE(renderer.Measure());
        renderer.Seek(0);
        std::vector<std::int16_t> got = RenderInPieces(renderer, kLoop * 5 / 4);
        EXPECT_EQ(FirstDifference(got, *whole, 0), got.size());
        for (std::int64_t start : {std::int64_t{kLoop / 2}, std::int64_t{kLoop - 3}}) {
            renderer.Seek(start);
            got = RenderInPieces(renderer, 6000);
            EXPECT_EQ(FirstDifference(got, *whole, start), got.size()) << "from " << start;
        }
    }
}
