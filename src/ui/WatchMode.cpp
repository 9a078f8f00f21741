/*
 * Runs a photo as a chain of steps guarded by busy: the button starts the flash, its end starts
 * Capture, and Capture leaves either a restored HUD or an open preview. From the preview, close
 * and save both end in ShowHud, the one place that clears busy. A save goes on after that:
 * AwaitSave polls the writer's future, then tells the player and the saved callback. The card and
 * its sliding panel work apart from all this.
 */
#include "ui/WatchMode.h"

#include <chrono>

#include "economy/AudioManager.h"
#include "economy/CSVReader.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

void WatchMode::Awake() { current = this; }

void WatchMode::OnDestroy() {
    // Another instance may have taken the place already; clearing it unchecked would lose that
    // one.
    if (current == this) current = nullptr;
}

void WatchMode::Start() {
    if (wired) return;
    wired = true;
    // Taken before any slide, since this is the place the panel returns to.
    if (infoRect) originInfoRect = infoRect->anchoredPosition().y;
    if (infoButton) infoButton->onClick.Add([this] { InfoRectPosition(); });
    if (screenShotButton) screenShotButton->onClick.Add([this] { ScreenShot(); });
    if (closeButton) closeButton->onClick.Add([this] { ExitScreenShot(); });
    if (saveButton) saveButton->onClick.Add([this] { SaveScreenShot(); });
}

void WatchMode::OnDisable() {
    // Killed first, or the end of the flash could still start a capture on the layout being left.
    if (flash) flash->Kill();
    capturing.Stop();
    if (screenFade) screenFade->gameObject->SetActive(false);
    // busy also covers an open preview, so leaving the layout then drops the unsaved photo.
    if (busy) ExitScreenShot();
}

// ---- the card ----

void WatchMode::InfoRectPosition() {
    if (!infoRect) return;
    if (slide) slide->Kill();
    slide = engine::Sequence::Create();
    slide->Append(engine::DOAnchorPosY(infoRect, isInfoRect ? originInfoRect : kSlidY, kSlideTime));
    // Flipped at the press, not at the end of the slide, so a press halfway turns the panel back
    // from where it is.
    isInfoRect = !isInfoRect;
}

void WatchMode::GetCharacterInfo(const std::string& sprite, const std::string& name, const std::string& job,
                                 const std::string& status, const std::string& status_1,
                                 const std::string& status_2) {
    if (characterImg) characterImg->sprite = sprite;
    if (characterInfoText)
        characterInfoText->text = "<size=58>" + name + "</size>  " + "<size=45><color=#92C9ff>" + job +
                                  "</color></size>" + "\n" + "<size=38>" + status + "</size>";
    if (characterStatusText) characterStatusText->text = "-" + status_1 + "\n" + "-" + status_2;
}

// ---- photos ----

void WatchMode::ScreenShot() {
    // One photo at a time: a second press during the flash would take a second frame over it.
    if (busy) return;
    busy = true;
    if (AudioManager::instance) AudioManager::instance->SFXPlay("Caputre");
    if (!screenFade) {
        capturing = StartCoroutine(Capture());
        return;
    }
    engine::Image* fade = screenFade;
    fade->gameObject->SetActive(true);
    flash = engine::Sequence::Create();
    flash->Append(engine::DOFade(fade, kFlashAlpha, kFlashStep));
    flash->Append(engine::DOFade(fade, 0, kFlashStep));
    flash->OnComplete([this, fade] {
        // Off before the capture begins, so the flash image is not in the photo. With 0.1 s each
        // way, this comes about 0.2 s after the press.
        fade->gameObject->SetActive(false);
        capturing = StartCoroutine(Capture());
    });
    flash->SetLink(gameObject->LifeToken());
}

engine::Routine WatchMode::Capture() {
    if (canvasGroup) canvasGroup->alpha = 0;
    co_await engine::EndOfFrame{};
    if (!capture) {
        engine::LogInfo("WatchMode: this run draws no frames (headless); the photo is skipped");
        ShowHud();
        co_return;
    }
    // The frame drawn after this one is the first without the HUD.
    auto pending = capture->CaptureNextFrame();
    // Gives up after 30 waits; a frame that arrives during the last one is still taken.
    for (int waited = 0; !pending->ready; ++waited) {
        if (waited >= kCaptureFrames) break;
        co_await engine::NextFrame{};
    }
    if (!pending->ready || !pending->frame || pending->frame->rgba.empty()) {
        engine::LogWarning("WatchMode: no frame came back to take the photo from; skipped");
        ShowHud();
        co_return;
    }
    // From here busy stays set and the HUD hidden until close, save or OnDisable leads to ShowHud.
    saveTexture = pending->frame;
    FitPreview(*saveTexture);
    if (screenParent) screenParent->SetActive(true);
    capture->ShowPreview(saveTexture, screenImg ? screenImg->rectTransform() : nullptr);
}

// The photo keeps the window's shape, as large as the box allows.
void WatchMode::FitPreview(const CapturedFrame& frame) {
    if (!screenFrame || frame.width <= 0 || frame.height <= 0) return;
    const float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
    // Fits the width first. A 1080 x 1920 frame has aspect 0.5625, so 900 wide would be 1600 high;
    // that is over 1300, so it becomes 731.25 x 1300, or 775.25 x 1344 with the margins.
    float width = kPreviewWidth, height = kPreviewWidth / aspect;
    if (height > kPreviewHeight) {
        height = kPreviewHeight;
        width = kPreviewHeight * aspect;
    }
    screenFrame->SetSizeDelta({width + 2 * kPreviewMargin, height + 2 * kPreviewMargin});
}

bool WatchMode::PreviewOpen() const { return screenParent && screenParent->activeSelf(); }

void WatchMode::ShowHud() {
    if (canvasGroup) canvasGroup->alpha = 1;
    if (screenParent) screenParent->SetActive(false);
    if (capture) capture->ShowPreview(nullptr, nullptr);
    busy = false;
}

void WatchMode::ExitScreenShot() {
    ShowHud();
    saveTexture.reset();
}

void WatchMode::SaveScreenShot() {
    CaptureScreenForMobile(kFileName, saveTexture);
    ShowHud();
}

void WatchMode::CaptureScreenForMobile(const std::string& fileName, std::shared_ptr<const CapturedFrame> texture) {
    if (!capture || !texture) {
        engine::LogWarning("WatchMode: no photo to save");
        ShowMessage(MessageText(kFailedRow));
        return;
    }
    std::future<SavedPicture> result = capture->Save(std::move(texture), fileName);
    // The writer holds its own reference to the pixels; the preview's goes now.
    saveTexture.reset();
    engine::Component* host = overlay ? static_cast<engine::Component*>(overlay) : this;
    host->StartCoroutine(AwaitSave(std::move(result)));
}

// Takes the future by value so that the routine owns it across frames. The zero wait only asks
// whether the write is done and does not hold up the frame loop.
engine::Routine WatchMode::AwaitSave(std::future<SavedPicture> result) {
    while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await engine::NextFrame{};
    const SavedPicture picture = result.get();
    engine::LogInfo(std::string("WatchMode: photo saved: ") + (picture.ok ? "true" : "false"));
    if (picture.ok)
        engine::LogInfo("WatchMode: " + picture.path);
    else
        engine::LogWarning("WatchMode: " + picture.path + ": " + picture.error);
    ShowMessage(MessageText(picture.ok ? kSavedRow : kFailedRow));
    if (saved) saved(picture);
}

// ---- the player's message ----

std::string WatchMode::MessageText(int row) {
    // A missing text costs only the message: the error is logged, and ShowMessage ignores the
    // empty string.
    try {
        return CSVReader::language.Text(static_cast<std::size_t>(row), kTextColumn);
    } catch (const ContentError& error) {
        engine::LogError(std::string("WatchMode: ") + error.what());
        return {};
    }
}

void WatchMode::ShowMessage(const std::string& text) {
    if (!messageText || text.empty()) return;
    messageText->text = text;
    if (message) message->SetActive(true);
    engine::Component* host = overlay ? static_cast<engine::Component*>(overlay) : this;
    // The old timer would otherwise cut this message short: shown 2 s after another, it would
    // vanish after 1 s instead of 3.
    messageTimer.Stop();
    messageTimer = host->StartCoroutine(HideMessage());
}

engine::Routine WatchMode::HideMessage() {
    co_await engine::Wait(kMessageSeconds);
    if (message) message->SetActive(false);
}
