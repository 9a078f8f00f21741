#pragma once
// The settings popup: sound on or off, vibration on or off, and the language (Korean or
// English). Each choice changes the player record at once; a new language reloads the tables
// and goes back through the loading screen, which builds the game scene again from the records
// kept in memory.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Events.h"
#include "engine/Math.h"
#include "ui/SpawnPopup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SettingPop : public SpawnPopup {
public:
    static constexpr const char* korean = "Korean";
    static constexpr const char* english = "English";
    static constexpr const char* loadScene = "Load";

    // Told just before a language change reloads the game, once the interstitial timer is
    // stopped: what above the HUD must start afresh registers here (the quest-to-type map).
    static inline engine::Action<> languageChanging;
    // A short haptic pulse when vibration is switched on; the app sets it where the device has
    // a haptic motor. Empty (nothing happens) on a desktop without one.
    static inline std::function<void()> hapticPulse;

    // [0] the selected look, [1] the unselected look. The images are shapes, so each look is a
    // sprite name and a tint.
    std::array<std::string, 2> sprite_OnOff{"RoundRect", "RoundRect"};
    std::array<engine::Color, 2> color_OnOff{engine::Color::white(), engine::Color(1, 1, 1, 0.35f)};
    std::vector<engine::Text*> texts;                   // label k shows "SETTING" of language row k
    std::array<engine::Image*, 2> selectedLanguage{};   // [0] Korean, [1] English
    std::array<engine::Image*, 2> selectedSound{};      // [0] on, [1] off
    std::array<engine::Image*, 2> selectedVibration{};  // [0] on, [1] off

    SettingPop() { popup = Popup::Setting; }

    void GetText() override;
    void SoundSet(bool on);
    void VibrationSet(bool on);
    void LanguageSet(const std::string& language);

protected:
    void StartUp() override;

private:
    void Look(engine::Image* image, int look) const;
    void ShowPair(const std::array<engine::Image*, 2>& pair, bool first) const;
    void ShowLanguage(const std::string& language) const;
};
