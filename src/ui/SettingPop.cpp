/*
 * Shows the saved sound, vibration and language choices and writes changes back to the player
 * data. StartUp sends the saved sound and vibration through the same setters the player's choices
 * use, so data, effect and button looks stay in step. A language change goes further: it swaps the
 * text tables, then reloads a scene.
 */
#include "ui/SettingPop.h"

#include "economy/AudioManager.h"
#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "publisher/AdsManager.h"

namespace {

// Null without a LoadManager; callers must check. The pointer leads into the manager's own data,
// so writes through it change the player record directly.
PlayerData* Player() {
    return LoadManager::instance ? &LoadManager::instance->player : nullptr;
}

}  // namespace

void SettingPop::GetText() {
    SpawnPopup::GetText();
    for (std::size_t k = 0; k < texts.size(); ++k)
        if (texts[k]) texts[k]->text = CSVReader::language.Text(k, "SETTING");
}

void SettingPop::StartUp() {
    SpawnPopup::StartUp();
    PlayerData* player = Player();
    if (!player) return;
    SoundSet(player->sound);
    VibrationSet(player->vibration);
    ShowLanguage(player->language);
}

void SettingPop::Look(engine::Image* image, int look) const {
    if (!image) return;
    image->sprite = sprite_OnOff[static_cast<std::size_t>(look)];
    image->color = color_OnOff[static_cast<std::size_t>(look)];
}

void SettingPop::ShowPair(const std::array<engine::Image*, 2>& pair, bool first) const {
    // Look 0 marks the chosen image and look 1 the other: `first` true gives 0 and 1, false gives
    // 1 and 0.
    Look(pair[0], first ? 0 : 1);
    Look(pair[1], first ? 1 : 0);
}

void SettingPop::ShowLanguage(const std::string& language) const {
    // Both start as not chosen, so a language that is neither of the two leaves no image marked.
    Look(selectedLanguage[0], 1);
    Look(selectedLanguage[1], 1);
    if (language == korean) Look(selectedLanguage[0], 0);
    if (language == english) Look(selectedLanguage[1], 0);
}

void SettingPop::SoundSet(bool on) {
    if (PlayerData* player = Player()) player->sound = on;
    if (AudioManager::instance) AudioManager::instance->BGM(on);
    ShowPair(selectedSound, on);
}

void SettingPop::VibrationSet(bool on) {
    PlayerData* player = Player();
    // Must be read before the next line overwrites the saved value. Only a change from off to on
    // pulses; StartUp passes the value already saved, so opening the popup never does.
    const bool switchedOn = on && player && !player->vibration;
    if (player) player->vibration = on;
    ShowPair(selectedVibration, on);
    if (switchedOn && hapticPulse) hapticPulse();
}

void SettingPop::LanguageSet(const std::string& language) {
    PlayerData* player = Player();
    // Choosing the current language again stops here and causes no reload.
    if (!player || language == player->language) return;
    if (language != korean && language != english) {
        engine::LogError("SettingPop: no tables for the language \"" + language + "\"; kept " +
                         player->language);
        return;
    }
    // Tables first: a language whose tables cannot be read leaves the game as it was.
    try {
        CSVReader::Enable(language);
    } catch (const ContentError& error) {
        engine::LogError(std::string("SettingPop: ") + error.what() + "; kept " + player->language);
        // Enables the previous language's tables again, matching player->language, which has not
        // been changed yet.
        CSVReader::Enable(player->language);
        return;
    }
    player->language = language;
    ShowLanguage(language);
    // The interstitial timer would outlive the scene it belongs to.
    if (auto* ads = Quillory::AdsManager::instance; ads && ads->interstitialSequence) {
        ads->interstitialSequence->Kill();
        ads->interstitialSequence.reset();
    }
    // Listeners run before the scene load is requested, with the new tables and player->language
    // already in place.
    languageChanging.Invoke();
    engine::SceneManager::Current()->LoadScene(loadScene);
}
