#pragma once
// Photos on the desktop: the frame read back right after it is drawn (before it is shown), the
// preview's picture drawn over the finished frame, and photos written as PNG into the pictures
// folder on a thread of their own. Registered as watch mode's capture while the window lives.

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "render/PicturePreview.h"
#include "ui/WatchMode.h"

namespace app {

class DesktopCapture final : public ScreenCapture {
public:
    explicit DesktopCapture(std::filesystem::path folder);
    // Waits for the photos still being written.
    ~DesktopCapture() override;
    DesktopCapture(const DesktopCapture&) = delete;
    DesktopCapture& operator=(const DesktopCapture&) = delete;

    std::shared_ptr<Pending> CaptureNextFrame() override;
    std::future<SavedPicture> Save(std::shared_ptr<const CapturedFrame> frame, const std::string& fileName) override;
    void ShowPreview(std::shared_ptr<const CapturedFrame> frame, engine::RectTransform* where) override;

    // Called between drawing a frame and showing it.
    void AfterDraw(int width, int height);

    const std::filesystem::path& folder() const { return photos; }

private:
    struct Writer {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void JoinFinishedWriters();
    void DrawPreview();

    std::filesystem::path photos;
    std::vector<std::shared_ptr<Pending>> waiting;
    std::vector<Writer> writers;
    std::shared_ptr<const CapturedFrame> previewFrame;
    bool previewUploaded = false;
    engine::RectTransform* previewRect = nullptr;
    std::weak_ptr<void> previewLife;
    render::PicturePreview preview;
};

}  // namespace app
