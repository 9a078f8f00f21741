// The settings popup on the real game: its texts, the sound and vibration switches, and the
// language switch that goes back through the loading screen with the records kept.

#include <gtest/gtest.h>

#include <string>

#include "economy/AudioManager.h"
#include "economy/CSVReader.h"
#include "economy/Managers.h"
#include "engine/Audio.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "publisher/AdsManager.h"
#include "support/GameTest.h"
#include "ui/SettingPop.h"

namespace {

using DarazaZorude::Managers;

// Each test starts the game, opens the popup through Managers and calls its setters directly, then
// compares the player's records, the audio sources and the switch images with what was set.
// SettingPop's pulse hook and language event are static, so they outlive a test and are emptied
// here when it ends.
class SettingsPopupTest : public GameTest {
protected:
    // The tests hang lambdas on these that capture local counters by reference; one left behind
    // would write to a dead variable when a later test flips a switch.
    ~SettingsPopupTest() override {
        SettingPop::hapticPulse = nullptr;
        SettingPop::languageChanging.RemoveAll();
    }
    SettingPop* Open() {
        SettingPop* pop = Managers::instance->SpwanPopup<SettingPop>(Managers::pop_Setting);
        EXPECT_NE(pop, nullptr);
        return pop;
    }
    // Element 0 of each pair is the lit look. Sprite and colour must both match, so a half-updated
    // switch counts as not selected.
    static bool Selected(engine::Image* image, const SettingPop& pop) {
        return image->sprite == pop.sprite_OnOff[0] && image->color == pop.color_OnOff[0];
    }
};

TEST_F(SettingsPopupTest, TextsComeFromTheLanguageTable) {
    Start();
    SettingPop* pop = Open();
    EXPECT_EQ(pop->title->text, CSVReader::language.Text(3, "POPUP TITLE"));
    // The labels are matched by position: texts[k] must show entry k of the SETTING column.
    for (std::size_t k = 0; k < pop->texts.size(); ++k)
        EXPECT_EQ(pop->texts[k]->text, CSVReader::language.Text(k, "SETTING")) << "label " << k;
    EXPECT_TRUE(Selected(pop->selectedLanguage[1], *pop)) << "English";
    EXPECT_FALSE(Selected(pop->selectedLanguage[0], *pop));
    EXPECT_TRUE(Selected(pop->selectedSound[0], *pop)) << "sound on";
}

TEST_F(SettingsPopupTest, SoundOffSilencesMusicAndEffectsAtOnce) {
    Start();
    SettingPop* pop = Open();
    AudioManager* audio = AudioManager::instance;
    ASSERT_NE(audio, nullptr);
    // Off comes first because the game starts with sound on, so both passes make a real change. No
    // frame runs between the call and the checks.
    for (bool on : {false, true}) {
        pop->SoundSet(on);
        EXPECT_EQ(Records().player.sound, on);
        EXPECT_EQ(audio->bgmAudio->volume, on ? 1.f : 0.f);
        EXPECT_EQ(audio->sfAudio->volume, on ? 1.f : 0.f);
        EXPECT_EQ(Selected(pop->selectedSound[0], *pop), on);
        EXPECT_EQ(Selected(pop->selectedSound[1], *pop), !on);
    }
}

TEST_F(SettingsPopupTest, VibrationSwitchedOnGivesOnePulse) {
    Start();
    int pulses = 0;
    SettingPop::hapticPulse = [&pulses] { ++pulses; };
    SettingPop* pop = Open();
    pop->VibrationSet(true);
    EXPECT_EQ(pulses, 0) << "already on";
    pop->VibrationSet(false);
    EXPECT_FALSE(Records().player.vibration);
    EXPECT_TRUE(Selected(pop->selectedVibration[1], *pop));
    pop->VibrationSet(true);
    // A total of one also proves that switching off gave no pulse.
    EXPECT_EQ(pulses, 1);
    EXPECT_TRUE(Records().player.vibration);
}

TEST_F(SettingsPopupTest, TheLanguageInUseChangesNothing) {
    Start();
    int told = 0;
    SettingPop::languageChanging.Add([&told] { ++told; });
    // After a finished reload the scene name would be the same again, so the manager's address is
    // compared too.
    GameManager* before = GameManager::instance;
    Open()->LanguageSet("English");
    Seconds(1);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(ActiveScene(), content::kGameScene);
    EXPECT_EQ(GameManager::instance, before) << "no reload";
}

TEST_F(SettingsPopupTest, ANewLanguageReloadsTheGameKeepingGoldAndLevels) {
    Start({.islands = 2, .gold = Amount(123456789)});
    Map().level[1] = 7;
    int told = 0;
    SettingPop::languageChanging.Add([&told] { ++told; });
    Open()->LanguageSet(SettingPop::korean);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Records().player.language, SettingPop::korean);
    EXPECT_EQ(CSVReader::language.Text(0, "MAIN"), "나무꾼의 오두막");
    if (Quillory::AdsManager::instance) {
        EXPECT_EQ(Quillory::AdsManager::instance->interstitialSequence, nullptr);
    }
    // The game scene is still active just after LanguageSet, so without this wait the next one
    // could pass before any reload.
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Load"; }, 2)) << "the loading screen comes first";
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == content::kGameScene && GameManager::instance; }, 10));
    Frames(2);
    EXPECT_EQ(Gold(), Amount(123456789));
    EXPECT_EQ(Map().Count(), 2);
    EXPECT_EQ(Map().level[1], 7);
    EXPECT_EQ(GameManager::instance->components.getBuilders.size(), 2u);
}

}  // namespace
