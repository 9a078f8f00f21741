#pragma once
// The game's sounds, made at start-up from a few oscillators, envelopes and filtered noise
// instead of shipped recordings: the effects the audio manager plays by name and the
// background music loop. Deterministic: the same samples on every run.

#include <array>
#include <string_view>
#include <vector>

#include "engine/Audio.h"

namespace content {

// Every effect the game plays, by the name it is played with.
inline constexpr std::array<std::string_view, 9> kEffectNames = {
    "Button Click", "Get Coin", "Quest Clear",     "Upgrade", "Caputre",
    "World",        "Pick",     "Character Click", "Heart"};

inline constexpr std::string_view kMusicName = "Island Breeze";

// The effect of that name, or nullptr for a name the game does not play.
engine::AudioClipPtr SynthesiseEffect(std::string_view name);

// One clip for each of kEffectNames, in that order.
std::vector<engine::AudioClipPtr> SynthesiseEffects();

namespace synth {
struct Score;
}

// The calm background loop: its last sample runs on into its first.
engine::AudioClipPtr SynthesiseMusic();

// The loop of any score, synthesised whole, scaled to the music's peak.
engine::AudioClipPtr SynthesiseMusic(const synth::Score& score);

// The same loop as a streamed clip, made as it plays once it is heard (the whole clip where
// there are no threads to make it on).
engine::AudioClipPtr StreamedMusic();

}  // namespace content
