// Watch mode's card and photos on a small hand-built layout: the info panel's two places, the
// card's texts, and a photo from the button to the preview's save or close, with the HUD hidden
// from the frame it is taken in until the preview goes. The app's capture is stood in for by a
// capture that serves the frame when the test says it was drawn.

#include <gtest/gtest.h>

#include <cmath>

#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "support/TestSupport.h"
#include "ui/WatchMode.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

// Serves a frame (made of the HUD's alpha at the moment it was "drawn") when told.
class FakeCapture : public ScreenCapture {
public:
    // Borrows the HUD's group; its alpha is read at each Draw, not here.
    explicit FakeCapture(engine::CanvasGroup* hud_) : hud(hud_) {}
    // The request is shared: the caller keeps it to see when it is ready, and the list keeps it
    // for Draw to fill. Nothing is served until then, which lets a test stop in between.
    std::shared_ptr<Pending> CaptureNextFrame() override {
        waiting.push_back(std::make_shared<Pending>());
        return waiting.back();
    }
    // The app's draw: what the frame shows is the HUD as it stands now.
    void Draw() {
        for (auto& pending : waiting) {
            auto frame = std::make_shared<CapturedFrame>();
            frame->width = 2;
            frame->height = 4;
            // 2 * 4 pixels of 4 bytes make 32 bytes. Alpha 1 fills them with 255 and alpha 0 with
            // 0, so the first byte tells whether the HUD was visible.
            frame->rgba.assign(32, static_cast<std::uint8_t>(hud->alpha * 255));
            // The frame goes in before ready is raised, so whoever sees ready finds a frame.
            pending->frame = frame;
            pending->ready = true;
        }
        // Dropping the served requests keeps a later Draw from filling them again, and releases
        // the frames they hold.
        waiting.clear();
    }
    // Records the call and answers at once: the result is set before the future is handed out, so
    // reading it never waits.
    std::future<SavedPicture> Save(std::shared_ptr<const CapturedFrame> frame, const std::string& name) override {
        savedFrames.push_back(frame);
        savedNames.push_back(name);
        std::promise<SavedPicture> result;
        result.set_value(answer);
        return result.get_future();
    }
    // A null frame is how the preview is told to let go; it replaces the stored one and so drops
    // this reference to the photo.
    void ShowPreview(std::shared_ptr<const CapturedFrame> frame, RectTransform* where) override {
        previewFrame = std::move(frame);
        previewRect = where;
    }

    engine::CanvasGroup* hud;
    std::vector<std::shared_ptr<Pending>> waiting;
    // These are owning references, so a saved photo stays alive until a test clears the list.
    std::vector<std::shared_ptr<const CapturedFrame>> savedFrames;
    std::vector<std::string> savedNames;
    // Saving succeeds unless a test puts another answer here first.
    SavedPicture answer{true, "/pictures/ScreenShot.png", ""};
    std::shared_ptr<const CapturedFrame> previewFrame;
    RectTransform* previewRect = nullptr;
};

class WatchModeTest : public ::testing::Test {
protected:
    WatchModeTest() {
        GameObject::Create("LoadManager")->AddComponent<LoadManager>(engine::DataFolder(CleanTestFolder("ui")), "English");
        hud = canvas->gameObject->AddComponent<engine::CanvasGroup>();
        RectTransform* panel = engine::ui::CreateUIObject("Watch", canvas->transform());
        // Off while the references are filled in, so the component is not enabled with half of
        // them null.
        panel->gameObject->SetActive(false);
        watch = panel->gameObject->AddComponent<WatchMode>();
        watch->canvasGroup = hud;
        watch->infoRect = engine::ui::CreateUIObject("Card", panel);
        // Placed before the panel is switched on, because the card's starting height is what it
        // later slides back to.
        watch->infoRect->SetAnchoredPosition({0, kCardY});
        watch->infoButton = Button("Info", panel);
        watch->screenShotButton = Button("Photo", panel);
        watch->characterImg = engine::ui::CreateUIObject("Portrait", panel)->gameObject->AddComponent<engine::Image>();
        watch->characterInfoText = Text("Info", panel);
        watch->characterStatusText = Text("Status", panel);

        // The photo layer hangs on the canvas beside the panel, so switching the panel off does
        // not by itself hide the flash or the preview.
        RectTransform* layer = engine::ui::CreateUIObject("Photo Layer", canvas->transform());
        watch->overlay = layer->gameObject->AddComponent<engine::CanvasGroup>();
        // The canvas group above goes to alpha 0 for a photo; without this the flash, preview and
        // message would vanish with the HUD.
        watch->overlay->ignoreParentGroups = true;
        RectTransform* flash = engine::ui::CreateUIObject("Flash", layer);
        watch->screenFade = flash->gameObject->AddComponent<engine::Image>();
        flash->gameObject->SetActive(false);
        RectTransform* preview = engine::ui::CreateUIObject("Preview", layer);
        watch->screenParent = preview->gameObject;
        watch->screenImg = engine::ui::CreateUIObject("Picture", preview)->gameObject->AddComponent<engine::Image>();
        watch->saveButton = Button("Save", preview);
        watch->closeButton = Button("Close", preview);
        preview->gameObject->SetActive(false);
        RectTransform* message = engine::ui::CreateUIObject("Message", layer);
        watch->message = message->gameObject;
        watch->messageText = Text("Line", message);
        message->gameObject->SetActive(false);

        panel->gameObject->SetActive(true);
        Frames(1);  // the layout's start wires its buttons
    }
    ~WatchModeTest() override {
        // Both are static and outlive the fixture, while tests point them at their own local
        // variables. Clearing them keeps the next test from calling into a dead object.
        WatchMode::capture = nullptr;
        WatchMode::saved = nullptr;
    }

    static engine::Button* Button(const std::string& name, engine::Transform* parent) {
        return engine::ui::CreateUIObject(name, parent)->gameObject->AddComponent<engine::Button>();
    }
    static engine::Text* Text(const std::string& name, engine::Transform* parent) {
        return engine::ui::CreateUIObject(name, parent)->gameObject->AddComponent<engine::Text>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.f / 60.f);
    }
    // Rounds to the nearest frame, so a sum such as two flash steps plus 2/60 s does not lose a
    // frame to float error.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }
    float CardY() const { return watch->infoRect->anchoredPosition().y; }
    bool PreviewShown() const { return watch->screenParent->activeSelf(); }
    // From the button to the open preview: the flash, the hidden frame, its drawing.
    void TakePhoto(FakeCapture& capture) {
        watch->screenShotButton->onClick.Invoke();
        // The two extra frames give watch mode time to hide the HUD and ask for the picture; drawn
        // earlier, there would be no request to serve.
        Seconds(2 * WatchMode::kFlashStep + 2.f / 60);
        capture.Draw();
        // The request is ready now, but watch mode notices it on its next update, which opens the
        // preview.
        Frames(1);
    }

    static constexpr float kCardY = 660;
    engine::Engine engine{engine::EngineOptions{{}, 5}};
    engine::Canvas* canvas = engine::ui::CreateCanvas("HUD");
    engine::CanvasGroup* hud = nullptr;
    WatchMode* watch = nullptr;
};

TEST_F(WatchModeTest, TheInfoButtonSlidesThePanelAwayAndBackToWhereItStarted) {
    EXPECT_FLOAT_EQ(watch->originInfoRect, kCardY);
    watch->infoButton->onClick.Invoke();
    // Halfway through, the card must be strictly between its two places, which shows that it
    // slides and does not jump.
    Seconds(WatchMode::kSlideTime / 2);
    EXPECT_LT(CardY(), kCardY);
    EXPECT_GT(CardY(), WatchMode::kSlidY);
    // The extra frame lets the slide finish, so the end position can be compared with its exact
    // target.
    Seconds(WatchMode::kSlideTime / 2 + 1.f / 60);
    EXPECT_FLOAT_EQ(CardY(), WatchMode::kSlidY);
    EXPECT_TRUE(watch->isInfoRect);
    // The slide state outlives the layout being hidden and shown again.
    watch->gameObject->SetActive(false);
    watch->gameObject->SetActive(true);
    EXPECT_TRUE(watch->isInfoRect);
    // With the state kept, this press brings the card back; had it been reset, the card would be
    // sent away a second time.
    watch->infoButton->onClick.Invoke();
    Seconds(WatchMode::kSlideTime + 1.f / 60);
    EXPECT_FLOAT_EQ(CardY(), kCardY);
    EXPECT_FALSE(watch->isInfoRect);
}

TEST_F(WatchModeTest, TheCardShowsTheVillagersTexts) {
    watch->GetCharacterInfo("Portrait Liam", "Liam", "Carpenter", "Whistling a tune", "Yield +30%", "Loves sawdust");
    EXPECT_EQ(watch->characterImg->sprite, "Portrait Liam");
    // Name and trade share the first line and the activity takes the second, each with its own
    // size. The last two arguments go to the status text, one per line behind a dash.
    EXPECT_EQ(watch->characterInfoText->text,
              "<size=58>Liam</size>  <size=45><color=#92C9ff>Carpenter</color></size>\n<size=38>Whistling a tune</size>");
    EXPECT_EQ(watch->characterStatusText->text, "-Yield +30%\n-Loves sawdust");
}

TEST_F(WatchModeTest, APhotoIsTakenWithoutTheHudWhichStaysHiddenUntilThePreviewCloses) {
    struct Case {
        const char* name;
        bool save;
    };
    for (const Case& c : {Case{"close", false}, Case{"save", true}}) {
        SCOPED_TRACE(c.name);
        FakeCapture capture(hud);
        WatchMode::capture = &capture;
        watch->screenShotButton->onClick.Invoke();
        // No frame has run since the click, so the flash starts within the press itself, with the
        // HUD still fully visible.
        EXPECT_TRUE(watch->screenFade->gameObject->activeSelf()) << "the flash comes first";
        EXPECT_FLOAT_EQ(hud->alpha, 1);
        Seconds(2 * WatchMode::kFlashStep + 2.f / 60);
        EXPECT_FALSE(watch->screenFade->gameObject->activeSelf());
        EXPECT_FLOAT_EQ(hud->alpha, 0);
        ASSERT_EQ(capture.waiting.size(), 1u) << "the frame after the HUD went is asked for";
        // Draws while the HUD is at alpha 0, so the pixels must be 0; a picture requested or drawn
        // too early would hold 255.
        capture.Draw();
        Frames(1);
        ASSERT_TRUE(PreviewShown());
        ASSERT_TRUE(watch->saveTexture);
        EXPECT_EQ(watch->saveTexture->rgba.front(), 0) << "the frame was drawn with the HUD at alpha 0";
        EXPECT_EQ(capture.previewFrame, watch->saveTexture);
        EXPECT_EQ(capture.previewRect, watch->screenImg->rectTransform());
        Seconds(2);
        EXPECT_FLOAT_EQ(hud->alpha, 0) << "hidden for as long as the preview is open";

        (c.save ? watch->saveButton : watch->closeButton)->onClick.Invoke();
        // Checked without a tick in between: the HUD returns within the click, not a frame later.
        EXPECT_FLOAT_EQ(hud->alpha, 1);
        EXPECT_FALSE(PreviewShown());
        EXPECT_FALSE(capture.previewFrame) << "the preview's picture goes with it";
        EXPECT_FALSE(watch->saveTexture);
        EXPECT_FALSE(watch->Busy());
        ASSERT_EQ(capture.savedNames.size(), c.save ? 1u : 0u);
        if (c.save) {
            EXPECT_EQ(capture.savedNames[0], "ScreenShot");
            // Watch mode has already let go of its texture, yet the frame handed to the writer is
            // intact because the writer shares ownership.
            EXPECT_EQ(capture.savedFrames[0]->rgba.front(), 0);
        }
    }
}

TEST_F(WatchModeTest, TwoSavesInARowHandOverTwoPhotos) {
    FakeCapture capture(hud);
    WatchMode::capture = &capture;
    int told = 0;
    // Adds 1 for a picture that was kept and 0 for one that was not, so the total counts
    // successful reports.
    WatchMode::saved = [&told](const SavedPicture& picture) { told += picture.ok; };
    for (int i = 0; i < 2; ++i) {
        TakePhoto(capture);
        ASSERT_TRUE(PreviewShown());
        watch->saveButton->onClick.Invoke();
        // Gives watch mode updates in which to collect the finished save and call the callback.
        Frames(2);
    }
    ASSERT_EQ(capture.savedFrames.size(), 2u);
    // Both frames are still held by the list, so different pointers mean two separate pictures and
    // not a reused address.
    EXPECT_NE(capture.savedFrames[0], capture.savedFrames[1]);
    EXPECT_EQ(told, 2);
}

// Once a photo is done with, kept or dropped, the preview is told so (the desktop's then gives
// its texture back) and nothing of watch mode holds its pixels any more; the next photo shows
// its own.
TEST_F(WatchModeTest, NothingHoldsAPhotoOnceItIsDoneWith) {
    FakeCapture capture(hud);
    WatchMode::capture = &capture;
    // Closing between two saves checks that either way of ending leaves the next photo able to
    // start.
    for (bool keep : {true, false, true}) {
        SCOPED_TRACE(keep ? "saved" : "closed");
        TakePhoto(capture);
        ASSERT_TRUE(PreviewShown());
        ASSERT_TRUE(capture.previewFrame);
        // Observes the photo without owning it. It expires once watch mode, the preview and the
        // list of saved frames have all let go, so a forgotten reference shows up below.
        std::weak_ptr<const CapturedFrame> photo = capture.previewFrame;
        (keep ? watch->saveButton : watch->closeButton)->onClick.Invoke();
        Frames(2);
        EXPECT_EQ(capture.previewFrame, nullptr);
        capture.savedFrames.clear();  // the writer's, gone once written
        EXPECT_TRUE(photo.expired());
    }
}

TEST_F(WatchModeTest, ThePlayerIsToldWhetherThePhotoWasKept) {
    struct Case {
        const char* name;
        SavedPicture answer;
        int row;
    };
    // One save that works and one that is refused; each has its own row of the SCREENSHOT column
    // for the line the player reads.
    for (const Case& c : {Case{"kept", {true, "/p/ScreenShot.png", ""}, WatchMode::kSavedRow},
                          Case{"read-only folder", {false, "/p", "Permission denied"}, WatchMode::kFailedRow}}) {
        SCOPED_TRACE(c.name);
        FakeCapture capture(hud);
        capture.answer = c.answer;
        WatchMode::capture = &capture;
        // Without a level it collects every line, so the test does not depend on how severe the
        // outcome is rated.
        LogLines log;
        TakePhoto(capture);
        watch->saveButton->onClick.Invoke();
        Frames(2);
        EXPECT_FLOAT_EQ(hud->alpha, 1) << "the HUD is back whatever the save did";
        ASSERT_TRUE(watch->message->activeSelf());
        EXPECT_EQ(watch->messageText->text, CSVReader::language.Text(c.row, "SCREENSHOT"));
        EXPECT_FALSE(watch->messageText->text.empty());
        EXPECT_TRUE(log.Contains(std::string("photo saved: ") + (c.answer.ok ? "true" : "false")));
        EXPECT_TRUE(log.Contains(c.answer.path));
        // The message must go by itself; the extra 0.1 s avoids checking on the very frame it
        // ends.
        Seconds(WatchMode::kMessageSeconds + 0.1f);
        EXPECT_FALSE(watch->message->activeSelf());
    }
}

TEST_F(WatchModeTest, WithoutACaptureThePhotoIsSkippedAndTheHudComesBack) {
    LogLines log;
    watch->screenShotButton->onClick.Invoke();
    // The capture pointer is null here. The flash still plays, and one frame beyond the usual wait
    // gives watch mode time to give up and restore the HUD.
    Seconds(2 * WatchMode::kFlashStep + 3.f / 60);
    EXPECT_FLOAT_EQ(hud->alpha, 1);
    EXPECT_FALSE(PreviewShown());
    EXPECT_FALSE(watch->Busy());
    EXPECT_TRUE(log.Contains("the photo is skipped"));
}

TEST_F(WatchModeTest, LeavingTheLayoutMidPhotoNeverLeavesTheHudHidden) {
    FakeCapture capture(hud);
    WatchMode::capture = &capture;
    // Two moments to leave at: during the flash, and after the HUD was hidden and a frame asked
    // for. The second is where an abandoned photo could leave the HUD at alpha 0.
    for (float at : {WatchMode::kFlashStep, 2 * WatchMode::kFlashStep + 2.f / 60}) {
        SCOPED_TRACE(at);
        watch->screenShotButton->onClick.Invoke();
        Seconds(at);
        watch->gameObject->SetActive(false);
        // Read straight after switching off, since a disabled layout cannot be relied on to clean
        // up in a later update.
        EXPECT_FLOAT_EQ(hud->alpha, 1);
        EXPECT_FALSE(PreviewShown());
        EXPECT_FALSE(watch->screenFade->gameObject->activeSelf());
        watch->gameObject->SetActive(true);
        // In the second round this fills the request the stopped photo left behind, and the half
        // second below gives a late preview its chance to open.
        capture.Draw();
        Seconds(0.5f);
        EXPECT_FALSE(PreviewShown()) << "a frame asked for by the stopped photo opens nothing";
    }
}

TEST_F(WatchModeTest, ASecondPressDuringTheFlashTakesNoSecondPhoto) {
    FakeCapture capture(hud);
    WatchMode::capture = &capture;
    watch->screenShotButton->onClick.Invoke();
    Frames(3);
    watch->screenShotButton->onClick.Invoke();
    Seconds(0.5f);
    // Draw is never called here, so requests pile up in the list and its size is the number of
    // photos asked for. Half a second leaves time for a second one to show.
    EXPECT_EQ(capture.waiting.size(), 1u);
}

}  // namespace
