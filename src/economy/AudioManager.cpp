/*
 * Registers the shared sound player, maps effect names to clips, and sets volume or plays effects
 * on its sources. AddAudioDictionary must run before SFXPlay, which finds clips only in the map
 * built there.
 */
#include "economy/AudioManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"

void AudioManager::OnDestroy() {
    // A player registered later stays in place when an older one is destroyed.
    if (instance == this) instance = nullptr;
}

void AudioManager::AddAudioDictionary() {
    instance = this;
    if (audioClip.size() != sfClip.size())
        engine::LogError("AudioManager: " + std::to_string(audioClip.size()) + " effect names but " +
                         std::to_string(sfClip.size()) + " clips; the extra ones are left out");
    size_t count = std::min(audioClip.size(), sfClip.size());
    // A name listed twice keeps its last clip.
    for (size_t i = 0; i < count; ++i) sfClipDictionary[audioClip[i]] = sfClip[i];
}

bool AudioManager::BGM(bool checkSound) {
    float volume = checkSound ? 1.f : 0.f;
    // Each source is checked on its own, so a missing one does not stop the other from being set.
    for (engine::AudioSource* source : {bgmAudio, sfAudio}) {
        if (source)
            source->volume = volume;
        else
            engine::LogError("AudioManager: a sound source is missing; its volume is left as it was");
    }
    return checkSound;
}

void AudioManager::SFXPlay(std::string_view clip) {
    auto found = sfClipDictionary.find(clip);
    if (found == sfClipDictionary.end()) {
        engine::LogError("AudioManager: no effect named \"" + std::string(clip) + "\"; nothing played");
        return;
    }
    if (!sfAudio) {
        engine::LogError("AudioManager: no effects source to play \"" + std::string(clip) + "\" on");
        return;
    }
    sfAudio->SetClip(found->second);
    sfAudio->Play();
}
