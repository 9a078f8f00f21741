#pragma once
// The single sound player: one music source, one effects source and the effect clips by name.
// Every sound of the game is played by name through it; an effect cuts off the one before.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"

class AudioManager : public engine::Component {
public:
    static inline AudioManager* instance = nullptr;

    static constexpr const char* buttonClick = "Button Click";
    static constexpr const char* getCoin = "Get Coin";
    static constexpr const char* questClear = "Quest Clear";
    static constexpr const char* upgradeButton = "Upgrade";
    static constexpr const char* caputre = "Caputre";
    static constexpr const char* world = "World";
    static constexpr const char* pick = "Pick";
    static constexpr const char* character = "Character Click";
    static constexpr const char* heart = "Heart";

    engine::AudioSource* bgmAudio = nullptr;
    engine::AudioSource* sfAudio = nullptr;
    // Effect names and their clips, same order; set by the content before the object wakes.
    std::vector<std::string> audioClip;
    std::vector<engine::AudioClipPtr> sfClip;
    std::map<std::string, engine::AudioClipPtr, std::less<>> sfClipDictionary;

    void Awake() override { AddAudioDictionary(); }
    void OnDestroy() override;

    // Registers the instance and builds sfClipDictionary from the two lists.
    void AddAudioDictionary();
    // Volume 1 on both sources when checkSound, 0 otherwise; returns checkSound.
    bool BGM(bool checkSound);
    // Plays the named effect on the effects source. An unknown name is logged and skipped.
    void SFXPlay(std::string_view clip);
};
