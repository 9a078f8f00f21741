/*
 * Plays effects and music through the game scene's AudioManager and judges them by the samples the
 * engine's mixer hands back. The fixture starts the game, stops the music and lets leftovers fade,
 * so a recording begins with the effects alone. A test asks for a sound with SFXPlay and then
 * records it with Listen. Settle has to come between recordings that are compared, or the tail of
 * one sound would leak into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "economy/AudioManager.h"
#include "engine/Audio.h"
#include "support/GameTest.h"

namespace {

// The game scene's sound, listened to through the engine's mixer with no device behind it.
class AudioManagerTest : public GameTest {
protected:
    AudioManagerTest() : GameTest({.seed = 5}) {}
    void SetUp() override {
        Start();
        audio = AudioManager::instance;
        ASSERT_NE(audio, nullptr) << "the game scene has no sound";
        audio->bgmAudio->Stop();  // the effects alone are listened to
        Settle();
    }

    // The next frames of the mix.
    std::vector<float> Listen(size_t frames = 4096) {
        std::vector<float> out(frames);
        engine.audio().Mix(out, 1);
        return out;
    }
    static float Peak(const std::vector<float>& samples) {
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        return peak;
    }
    // Lets any cut-off sound fade out completely.
    void Settle() {
        // Stopping comes first, so that the four declick lengths the mixer then advances cover the
        // whole fade.
        audio->sfAudio->Stop();
        engine.audio().Advance(4 * engine::kDeclickFrames);
    }

    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, EveryNameTheGamePlaysHasAClip) {
    for (const char* name : {AudioManager::buttonClick, AudioManager::getCoin, AudioManager::questClear,
                             AudioManager::upgradeButton, AudioManager::caputre, AudioManager::world,
                             AudioManager::pick, AudioManager::character, AudioManager::heart}) {
        auto found = audio->sfClipDictionary.find(name);
        ASSERT_NE(found, audio->sfClipDictionary.end()) << name;
        EXPECT_GT(found->second->frameCount(), 0) << name;
    }
}

TEST_F(AudioManagerTest, OfTwoEffectsAskedForInOneFrameOnlyTheSecondIsHeard) {
    audio->SFXPlay(AudioManager::getCoin);
    audio->SFXPlay(AudioManager::heart);
    std::vector<float> both = Listen();

    Settle();
    audio->SFXPlay(AudioManager::heart);
    std::vector<float> second = Listen();
    Settle();
    audio->SFXPlay(AudioManager::getCoin);
    std::vector<float> first = Listen();

    // Without this check two silent recordings would also compare equal below.
    EXPECT_GT(Peak(second), 0.01f);
    // The comparison is sample for sample over 4096 frames, so even a trace of the coin sound
    // would fail it.
    EXPECT_EQ(both, second);
    EXPECT_NE(both, first);
}

TEST_F(AudioManagerTest, SoundOffMutesMusicAndEffectsWhileEffectsStillRun) {
    // SetUp stopped the music, so it has to be started again before muting can be tested on it.
    audio->bgmAudio->Play();
    EXPECT_FALSE(audio->BGM(false));
    audio->SFXPlay(AudioManager::buttonClick);
    EXPECT_TRUE(audio->sfAudio->isPlaying());
    EXPECT_TRUE(audio->bgmAudio->isPlaying());
    EXPECT_EQ(Peak(Listen()), 0.f);

    EXPECT_TRUE(audio->BGM(true));
    // The music is made on a thread of its own from when it is first heard: it comes in moments.
    float heard = 0;
    // The limit is 30 s of real time, not game time, and the loop ends at the first recording that
    // is not silent.
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         heard == 0.f && std::chrono::steady_clock::now() < until;) {
        heard = Peak(Listen());
        if (heard == 0.f) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(heard, 0.f);
}

TEST_F(AudioManagerTest, AnUnknownNameIsLoggedAndLeavesTheEffectPlaying) {
    audio->SFXPlay(AudioManager::pick);
    // Created after the valid effect, so the single line counted below comes from the unknown
    // name.
    ErrorLines errors;
    audio->SFXPlay("Pick Up");
    EXPECT_EQ(errors.lines.size(), 1u);
    ASSERT_TRUE(audio->sfAudio->clip());
    EXPECT_EQ(audio->sfAudio->clip(), audio->sfClipDictionary.at(AudioManager::pick));
    EXPECT_TRUE(audio->sfAudio->isPlaying());
}

}  // namespace
