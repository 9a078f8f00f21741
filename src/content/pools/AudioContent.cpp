/*
 * Assembles the sound player on an inactive object, gives it its music and effects, then activates
 * it and starts the music.
 */
#include "content/pools/AudioContent.h"

#include "content/sounds/SoundSynth.h"
#include "economy/AudioManager.h"
#include "engine/GameObject.h"

namespace content {

AudioManager* BuildAudioManager() {
    engine::GameObject* object = engine::GameObject::Create("AudioManager");
    object->SetActive(false);  // the clip lists are set before it wakes and builds its table
    auto* audio = object->AddComponent<AudioManager>();
    audio->bgmAudio = object->AddComponent<engine::AudioSource>();
    audio->bgmAudio->loop = true;
    audio->bgmAudio->SetClip(StreamedMusic());
    audio->sfAudio = object->AddComponent<engine::AudioSource>();
    // Each name and its clip are added together, so that an index means the same effect in both
    // lists.
    for (std::string_view name : kEffectNames) {
        audio->audioClip.emplace_back(name);
        audio->sfClip.push_back(SynthesiseEffect(name));
    }
    object->SetActive(true);
    audio->bgmAudio->Play();
    return audio;
}

}  // namespace content
