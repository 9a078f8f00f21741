#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// A clip whose sample i is start + step * i: any misplaced read shows in the mix.
AudioClipPtr Ramp(std::string name, std::size_t frames, float start, float step) {
    std::vector<float> sound;
    for (std::size_t i = 0; i < frames; ++i) sound.push_back(start + step * static_cast<float>(i));
    return std::make_shared<AudioClip>(AudioClip::FromFloats(std::move(name), sound));
}

AudioClipPtr Seconds(std::string name, double seconds) {
    return Ramp(std::move(name), static_cast<std::size_t>(seconds * kAudioSampleRate), 0.1f, 0.f);
}

class AudioTest : public EngineTest {
protected:
    AudioSource* Source(const AudioClipPtr& clip, float volume = 1, bool loop = false) {
        auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->volume = volume;
        source->loop = loop;
        return source;
    }

    std::vector<float> Mix(std::size_t frames, int channels) {
        std::vector<float> out(frames * channels, -9.f);
        engine.audio().Mix(out, channels);
        return out;
    }
};

}  // namespace

TEST_F(AudioTest, MixSumsPlayingSourcesWithTheirVolumes) {
    auto a = Ramp("a", 1000, 0.f, 0.0002f);
    auto b = Ramp("b", 1000, 0.1f, -0.0001f);
    Source(a, 0.5f)->Play();
    Source(b, 1.f)->Play();
    Source(Ramp("idle", 1000, 0.3f, 0.f));  // never played: adds nothing

    auto first = Mix(300, 2);
    for (std::size_t i = 0; i < 300; ++i) {
        float expected = 0.5f * a->At(i) + b->At(i);
        ASSERT_FLOAT_EQ(first[2 * i], expected) << "frame " << i;
        ASSERT_FLOAT_EQ(first[2 * i + 1], expected) << "frame " << i;
    }
    // The next mix carries on where this one stopped, here in mono.
    auto next = Mix(100, 1);
    for (std::size_t i = 0; i < 100; ++i)
        ASSERT_FLOAT_EQ(next[i], 0.5f * a->At(300 + i) + b->At(300 + i)) << "frame " << 300 + i;
}

TEST_F(AudioTest, OnlySourcesOfActiveObjectsAreHeard) {
    auto* heard = Source(Ramp("heard", 100, 0.1f, 0.f));
    auto* hidden = Source(Ramp("hidden", 100, 0.2f, 0.f));
    auto* muted = Source(Ramp("disabled", 100, 0.3f, 0.f));
    for (auto* s : {heard, hidden, muted}) s->Play();
    hidden->gameObject->SetActive(false);
    muted->SetEnabled(false);

    EXPECT_FALSE(hidden->isPlaying());  // going inactive stops a source
    EXPECT_FALSE(muted->isPlaying());
    EXPECT_FLOAT_EQ(Mix(10, 1)[5], heard->clip()->At(5));

    // Playing on an inactive object is refused with a line, as is playing without a clip.
    std::vector<std::string> lines;
    SetLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    hidden->Play();
    Source(nullptr)->Play();
    SetLogSink({});
    EXPECT_FALSE(hidden->isPlaying());
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(AudioTest, LoopingClipWrapsInTheMixAndKeepsPlaying) {
    auto clip = Ramp("loop", 100, 0.f, 0.001f);
    auto* source = Source(clip, 1, true);
    source->Play();
    auto out = Mix(250, 1);
    for (std::size_t i = 0; i < 250; ++i) ASSERT_FLOAT_EQ(out[i], clip->At(i % 100)) << "frame " << i;
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 50.0 / kAudioSampleRate, 1e-9);
}

TEST_F(AudioTest, OneShotEndsAfterItsLengthOfGameTime) {
    auto* source = Source(Seconds("half", 0.5));
    source->Play();
    Frames(29);  // 29/60 s: just short of the end
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 29.0 / 60, 1e-4);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    EXPECT_FLOAT_EQ(Mix(10, 1)[0], 0.f);  // nothing left to hear
}

TEST_F(AudioTest, LoopingSourcePlaysOnPastItsLength) {
    auto* source = Source(Seconds("loop", 0.5), 1, true);
    source->Play();
    Frames(45);  // 0.75 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25, 1e-4);
}

TEST_F(AudioTest, PlayingOnASourceCutsOffWhatItWasPlaying) {
    auto first = Ramp("first", 1000, 0.2f, 0.f);
    auto second = Ramp("second", 1000, 0.f, 0.0001f);
    auto* source = Source(first);
    source->Play();
    Mix(200, 1);

    source->SetClip(second);
    EXPECT_FALSE(source->isPlaying());  // a new clip stops the old one
    source->Play();
    auto out = Mix(kDeclickFrames + 100, 1);
    // The old sound fades out over a few milliseconds instead of stopping dead...
    EXPECT_NEAR(out[0] - second->At(0), first->At(0), 1e-6);
    for (int i = 1; i < kDeclickFrames; ++i)
        ASSERT_LT(out[i] - second->At(i), out[i - 1] - second->At(i - 1)) << "frame " << i;
    // ...then only the new clip is heard.
    for (std::size_t i = kDeclickFrames; i < out.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], second->At(i)) << "frame " << i;
}

TEST_F(AudioTest, OfTwoEffectsStartedInOneFrameOnlyTheSecondIsHeard) {
    auto first = Ramp("first", 1000, 0.2f, 0.f);
    auto second = Ramp("second", 1000, 0.05f, 0.f);
    auto* source = Source(first);
    source->Play();
    source->SetClip(second);
    source->Play();
    for (float v : Mix(50, 1)) ASSERT_FLOAT_EQ(v, second->At(0));
}

TEST_F(AudioTest, VolumeZeroIsSilentButTheSourceKeepsPlaying) {
    auto clip = Ramp("quiet", 1000, 0.1f, 0.0001f);
    auto* source = Source(clip, 0.f);
    source->Play();
    for (float v : Mix(400, 2)) ASSERT_EQ(v, 0.f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 400.0 / kAudioSampleRate, 1e-9);

    source->volume = 1;  // unmuted, it is heard from where it has got to
    EXPECT_FLOAT_EQ(Mix(1, 1)[0], clip->At(400));
}

TEST_F(AudioTest, VolumeOutsideTheRangeIsClamped) {
    auto clip = Ramp("c", 10, 0.1f, 0.f);
    auto* source = Source(clip, 3.f);
    source->Play();
    EXPECT_FLOAT_EQ(Mix(1, 1)[0], clip->At(0));
    source->volume = -1;
    EXPECT_FLOAT_EQ(Mix(1, 1)[0], 0.f);
}

TEST_F(AudioTest, LoudSumsAreLimitedSoftly) {
    for (int i = 0; i < 4; ++i) Source(Ramp("loud", 100, 0.9f, 0.f))->Play();
    float sample = Mix(1, 1)[0];
    EXPECT_LT(sample, 1.f);
    EXPECT_GT(sample, 0.9f);

    // Quiet samples pass unchanged; above the knee the curve keeps rising without a jump,
    // never passes 1 and is symmetric.
    EXPECT_EQ(SoftLimit(0.5f), 0.5f);
    EXPECT_EQ(SoftLimit(-0.25f), -0.25f);
    float previous = 0;
    for (float x = 0.f; x < 8.f; x += 0.01f) {
        float y = SoftLimit(x);
        ASSERT_GE(y, previous) << x;
        ASSERT_LE(y, 1.f) << x;
        ASSERT_LE(y - previous, 0.0101f) << "a jump at " << x;
        ASSERT_EQ(SoftLimit(-x), -y) << x;
        previous = y;
    }
}

// Sixteen bits a sample: each sound lands on its nearest step, and what lies past full scale
// on full scale, never wrapping round to the other side.
TEST(AudioClipTest, SoundsAreRoundedToTheNearestSixteenBitStep) {
    struct Case {
        float sound;
        std::int16_t sample;
    } cases[] = {{0.f, 0},        {1.f, 32767},   {-1.f, -32767}, {0.5f, 16384},
                 {-0.5f, -16384}, {1.4e-5f, 0},   {1.6e-5f, 1},   {-1.6e-5f, -1},
                 {1.5f, 32767},   {-7.f, -32767}, {0.25f, 8192},  {0.999999f, 32767}};
    std::vector<float> sound;
    for (const Case& c : cases) sound.push_back(c.sound);
    AudioClip clip = AudioClip::FromFloats("steps", sound);
    ASSERT_EQ(clip.samples.size(), std::size(cases));
    EXPECT_EQ(clip.name, "steps");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(clip.samples[i], cases[i].sample) << cases[i].sound;
        if (std::fabs(cases[i].sound) <= 1.f) {
            EXPECT_LE(std::fabs(clip.At(i) - cases[i].sound), 0.5f / 32767.f + 1e-7f) << cases[i].sound;
        }
    }
}

TEST_F(AudioTest, DestroyedSourceLeavesTheMix) {
    auto* source = Source(Ramp("gone", 1000, 0.3f, 0.f));
    source->Play();
    GameObject::Destroy(source->gameObject);
    Frames(1);
    EXPECT_FLOAT_EQ(Mix(4, 1)[0], 0.f);
}

TEST_F(AudioTest, BackendIsPumpedWithTheFrameTime) {
    struct Recorder : AudioBackend {
        std::vector<float>* seen;
        explicit Recorder(std::vector<float>* s) : seen(s) {}
        void Pump(AudioMixer&, float dt) override { seen->push_back(dt); }
    };
    std::vector<float> seen;
    engine.audio().SetBackend(std::make_unique<Recorder>(&seen));
    engine.Tick(0.02f);
    engine.Tick(0.03f);
    EXPECT_EQ(seen, (std::vector<float>{0.02f, 0.03f}));

    // Handing back nothing restores the null backend, whose clock runs again.
    engine.audio().SetBackend(nullptr);
    auto* source = Source(Seconds("s", 1));
    source->Play();
    Frames(30);
    EXPECT_NEAR(source->time(), 0.5, 1e-4);
}

namespace {

// A stream whose sample at p is (p + 1) / 10000, with as many frames ready as it is told.
struct CountingStream : AudioStream {
    static constexpr std::int64_t kLength = 1000;
    int prepared = 0;
    std::size_t ready = 0;
    std::vector<std::int64_t> readsFrom;

    static float SampleAt(std::int64_t p) { return static_cast<float>(p % kLength + 1) / 10000.f; }
    void Prepare() override { ++prepared; }
    std::size_t Read(std::int64_t position, std::span<float> out) override {
        readsFrom.push_back(position);
        std::size_t count = std::min(ready, out.size());
        for (std::size_t i = 0; i < count; ++i) out[i] = SampleAt(position + static_cast<std::int64_t>(i));
        ready -= count;
        return count;
    }
};

struct HeardBackend : AudioBackend {
    void Pump(AudioMixer&, float) override {}
};

class StreamedClipTest : public AudioTest {
protected:
    StreamedClipTest()
        : stream(std::make_shared<CountingStream>()),
          clip(std::make_shared<AudioClip>(AudioClip::Streamed("streamed", stream, CountingStream::kLength))) {}

    std::shared_ptr<CountingStream> stream;
    AudioClipPtr clip;
};

}  // namespace

TEST_F(StreamedClipTest, IsMadeOnlyOnceSomethingListens) {
    AudioSource* source = Source(clip, 1, true);
    source->Play();
    Frames(30);  // headless: the clock runs, nothing is made
    EXPECT_EQ(stream->prepared, 0);
    EXPECT_TRUE(stream->readsFrom.empty());
    EXPECT_NEAR(source->time() * kAudioSampleRate, std::fmod(0.5 * kAudioSampleRate, CountingStream::kLength), 0.5);

    engine.audio().SetBackend(std::make_unique<HeardBackend>());
    EXPECT_EQ(stream->prepared, 1);
    source->Play();  // played again while heard: asked again, which costs the stream nothing
    EXPECT_EQ(stream->prepared, 2);
}

TEST_F(StreamedClipTest, AFirstMixAsksAPlayingStreamToBeMade) {
    Source(clip, 1, true)->Play();
    Source(Seconds("kept", 1));  // a kept clip needs nothing made
    Mix(10, 1);
    EXPECT_EQ(stream->prepared, 1);
    Mix(10, 1);
    EXPECT_EQ(stream->prepared, 1) << "asked once, not at every mix";
}

// Not ready yet, the music waits where it is and then starts from its start; a stream that
// runs short mid-way goes on from where it stopped, not from where the clock would be.
TEST_F(StreamedClipTest, WhatIsNotReadyHoldsThePlayHead) {
    struct Case {
        std::size_t ready;
        std::size_t mixed;
        double positionAfter;  // frames
    } cases[] = {{0, 300, 0}, {200, 300, 200}, {1000, 300, 500}, {1000, 700, 1200 % 1000}};
    AudioSource* source = Source(clip, 0.5f, true);
    source->Play();
    std::int64_t heardFrom = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ready);
        stream->ready = c.ready;
        std::vector<float> out = Mix(c.mixed, 1);
        std::size_t heard = std::min(c.ready, c.mixed);
        for (std::size_t i = 0; i < c.mixed; ++i) {
            float expected = i < heard ? 0.5f * CountingStream::SampleAt(heardFrom + std::int64_t(i)) : 0.f;
            ASSERT_FLOAT_EQ(out[i], expected) << "frame " << i;
        }
        heardFrom += static_cast<std::int64_t>(heard);
        EXPECT_NEAR(source->time() * kAudioSampleRate, c.positionAfter, 1e-6);
        EXPECT_EQ(stream->readsFrom.back(), (heardFrom - std::int64_t(heard)) % CountingStream::kLength);
    }
}

TEST_F(StreamedClipTest, AMutedStreamIsReadOnInOrder) {
    AudioSource* source = Source(clip, 0, true);
    source->Play();
    stream->ready = 1000;
    std::vector<float> out = Mix(300, 1);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.f);
    EXPECT_EQ(stream->ready, 700u) << "read although muted";
    source->volume = 1;
    EXPECT_FLOAT_EQ(Mix(1, 1)[0], CountingStream::SampleAt(300));
}

// A one-shot streamed clip reads no further than its end, and stops there.
TEST_F(StreamedClipTest, AOneShotStopsAtItsEnd) {
    AudioSource* source = Source(clip, 1, false);
    source->Play();
    stream->ready = 5000;
    std::vector<float> out = Mix(1200, 1);
    EXPECT_EQ(stream->ready, 4000u);
    EXPECT_FLOAT_EQ(out[999], CountingStream::SampleAt(999));
    EXPECT_FLOAT_EQ(out[1000], 0.f);
    EXPECT_FALSE(source->isPlaying());
}
