// The HUD's line when saving fails: shown once for a run of failing saves, gone after a few
// seconds, shown again when saving fails anew after it had worked.

#include <gtest/gtest.h>

#include <cerrno>

#include "economy/LoadManager.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "support/TestSupport.h"
#include "ui/SaveWarning.h"

namespace {

// Makes saving fail on demand and watches whether the HUD's banner is up. FailSaves installs a
// file fault hook, the LoadManager's saves run into it, and Shown and Shows read the banner of
// SaveWarning. The order of saves matters: a failure is announced when it starts a run of
// failures, and a save that works ends the run.
class SaveWarningTest : public ::testing::Test {
protected:
    SaveWarningTest() {
        load = engine::GameObject::Create("LoadManager")
                   ->AddComponent<LoadManager>(engine::DataFolder(CleanTestFolder("ui")), "English");
        warning = canvas->gameObject->AddComponent<SaveWarning>();
    }
    // The hook lives outside the fixture, so leaving it set would make the saves of later tests
    // fail too.
    ~SaveWarningTest() override { engine::SetFileFaultHook({}); }

    void FailSaves(bool fail) {
        if (!fail) return engine::SetFileFaultHook({});
        engine::SetFileFaultHook([](engine::FileStep step, const std::filesystem::path&) {
            // Reports a full disk when the temporary file is written; the other steps get an empty
            // fault and go on normally.
            return step == engine::FileStep::WriteTemporary ? engine::FileFault::Fails(ENOSPC)
                                                            : engine::FileFault{};
        });
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine.Tick(1.f / 60.f);
    }
    bool Shown() const { return warning->Banner() && warning->Banner()->activeInHierarchy(); }
    std::string Shows() const {
        // The text sits on the banner's first child. Banner() must not be null here, so call this
        // after Shown() has held.
        auto* text = warning->Banner()->transform()->GetChild(0)->gameObject->GetComponent<engine::Text>();
        return text ? text->text : "";
    }

    engine::Engine engine{engine::EngineOptions{{}, 5}};
    LoadManager* load = nullptr;
    engine::Canvas* canvas = engine::ui::CreateCanvas("HUD");
    SaveWarning* warning = nullptr;
    ErrorLines errors;
};

TEST_F(SaveWarningTest, ShowsOnceWhileSavesFailAndAgainAfterTheyWorked) {
    EXPECT_FALSE(Shown());
    FailSaves(true);
    EXPECT_FALSE(load->Save_Data());
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shows(), "progress is not being saved");
    Seconds(SaveWarning::kShownSeconds + 0.1f);
    EXPECT_FALSE(Shown());
    // Every autosave fails too; the player is not told again and again.
    load->QueueSave();
    Seconds(1);
    // Waits for the queued save, so that its failure has happened before the banner is checked.
    load->WaitForSaves();
    EXPECT_FALSE(Shown());

    FailSaves(false);
    EXPECT_TRUE(load->Save_Data());
    FailSaves(true);
    load->Save_Data();
    EXPECT_TRUE(Shown());
}

TEST_F(SaveWarningTest, ShowsAtOnceWhenSavingFailedBeforeTheHudCame) {
    FailSaves(true);
    load->Save_Data();
    // This HUD is created after the failure and must show it without another save.
    auto* late = engine::ui::CreateCanvas("Later HUD")->gameObject->AddComponent<SaveWarning>();
    ASSERT_NE(late->Banner(), nullptr);
    EXPECT_TRUE(late->Banner()->activeInHierarchy());
}

}  // namespace
