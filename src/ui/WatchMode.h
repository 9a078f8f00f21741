#pragma once
// The watch layout's behaviour: the watched villager's card (portrait, name, job, state and two
// status lines) on a panel the info button slides away and back, and photos. A photo flashes
// white, hides the whole HUD, takes the next drawn frame and shows it in a preview whose save
// button keeps it and whose close button drops it; either brings the HUD back. A short line
// then tells the player whether the photo was kept.
//
// The frame and the file belong to the app: it registers a ScreenCapture. Without one (a
// headless run draws no frames) a photo is skipped with one log line and the HUD comes back.

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// A drawn frame read back: rows top to bottom, 4 bytes a pixel.
struct CapturedFrame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

struct SavedPicture {
    bool ok = false;
    std::string path;   // where it went (or was meant to go)
    std::string error;  // why it did not, empty on success
};

// What the app lends watch mode. Every call comes from the main thread.
class ScreenCapture {
public:
    // Filled once the frame after the request has been drawn and read back.
    struct Pending {
        bool ready = false;
        std::shared_ptr<const CapturedFrame> frame;  // empty when nothing could be read
    };
    virtual ~ScreenCapture() = default;
    virtual std::shared_ptr<Pending> CaptureNextFrame() = 0;
    // Keeps the frame as a picture named fileName (never replacing one already there); the
    // result comes when the write is done, off the frame loop.
    virtual std::future<SavedPicture> Save(std::shared_ptr<const CapturedFrame> frame,
                                           const std::string& fileName) = 0;
    // Shows frame inside the rectangle over everything drawn. nullptr: the photo is done with
    // (kept, dropped or skipped), so what was kept to show it may go.
    virtual void ShowPreview(std::shared_ptr<const CapturedFrame> frame, engine::RectTransform* where) = 0;
};

class WatchMode : public engine::Component {
public:
    static constexpr float kSlidY = -116;        // the info panel's slid place
    static constexpr float kSlideTime = 0.25f;
    static constexpr float kFlashAlpha = 0.7f;
    static constexpr float kFlashStep = 0.1f;    // up, then down again
    static constexpr int kCaptureFrames = 30;    // a frame that never comes is given up after this
    static constexpr float kMessageSeconds = 3;
    static constexpr const char* kFileName = "ScreenShot";
    static constexpr const char* kTextColumn = "SCREENSHOT";  // the language table's column
    static constexpr int kSavedRow = 2;                        // its rows: "Save", "Close", these two
    static constexpr int kFailedRow = 3;

    // Registered by the app while its window lives.
    static inline ScreenCapture* capture = nullptr;
    // The watch layout's, once it has first been shown (tools find it here, not by a search).
    static inline WatchMode* current = nullptr;

    engine::Button* infoButton = nullptr;
    engine::Button* screenShotButton = nullptr;
    engine::RectTransform* infoRect = nullptr;
    engine::Image* characterImg = nullptr;
    engine::Text* characterInfoText = nullptr;
    engine::Text* characterStatusText = nullptr;
    float originInfoRect = 0;
    bool isInfoRect = false;
    engine::GameObject* screenParent = nullptr;  // the preview, with its save and close buttons
    engine::Button* saveButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;  // the whole HUD
    engine::Image* screenFade = nullptr;         // the flash
    engine::Image* screenImg = nullptr;          // where the preview shows the frame
    // The preview's frame round the photo, shaped to the photo when it opens (within kPreviewBox).
    engine::RectTransform* screenFrame = nullptr;
    static constexpr float kPreviewMargin = 22;
    static constexpr float kPreviewWidth = 900, kPreviewHeight = 1300;
    std::shared_ptr<const CapturedFrame> saveTexture;
    engine::GameObject* message = nullptr;       // "saved" or "not saved", for a few seconds
    engine::Text* messageText = nullptr;
    // The layer of the flash, the preview and the message, shown while the HUD is hidden. The
    // wait for a save and the message run on it, so leaving the layout cuts neither short.
    engine::CanvasGroup* overlay = nullptr;

    // Told when a save has finished, with its result (the run report counts them).
    static inline std::function<void(const SavedPicture&)> saved;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    // Leaving the layout never leaves the HUD hidden or a preview up.
    void OnDisable() override;

    void InfoRectPosition();
    void GetCharacterInfo(const std::string& sprite, const std::string& name, const std::string& job,
                          const std::string& status, const std::string& status_1, const std::string& status_2);
    void ScreenShot();
    void ExitScreenShot();
    void SaveScreenShot();
    void CaptureScreenForMobile(const std::string& fileName, std::shared_ptr<const CapturedFrame> texture);

    // A photo is under way: from the button to the preview's close or save.
    bool Busy() const { return busy; }
    bool PreviewOpen() const;
    // The text of the language table's row for the player's message.
    static std::string MessageText(int row);

    engine::Routine Capture();
    engine::Routine AwaitSave(std::future<SavedPicture> result);

private:
    void ShowHud();
    void FitPreview(const CapturedFrame& frame);
    void ShowMessage(const std::string& text);
    engine::Routine HideMessage();

    bool busy = false;
    bool wired = false;
    std::shared_ptr<engine::Sequence> flash;
    std::shared_ptr<engine::Sequence> slide;
    engine::RoutineHandle capturing;
    engine::RoutineHandle messageTimer;
};
