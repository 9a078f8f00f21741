/*
 * Takes photos of drawn frames, shows one as a preview and saves them as files. CaptureNextFrame
 * queues a request that the next AfterDraw fills; the shared pixels can then go to ShowPreview or
 * Save. GL work stays with the thread that calls AfterDraw, and only the file writing runs on
 * others.
 */
#include "app/DesktopCapture.h"

#include <algorithm>
#include <cmath>

#include "app/PictureFolder.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "render/Screenshot.h"

namespace app {

DesktopCapture::DesktopCapture(std::filesystem::path folder) : photos(std::move(folder)) {}

DesktopCapture::~DesktopCapture() {
    for (Writer& writer : writers)
        if (writer.thread.joinable()) writer.thread.join();
}

std::shared_ptr<ScreenCapture::Pending> DesktopCapture::CaptureNextFrame() {
    auto pending = std::make_shared<Pending>();
    waiting.push_back(pending);
    return pending;
}

// The thread holds its own folder, name and share of the frame, so the caller need keep only the
// future. A null frame still completes it, with a failure.
std::future<SavedPicture> DesktopCapture::Save(std::shared_ptr<const CapturedFrame> frame, const std::string& fileName) {
    JoinFinishedWriters();
    auto promise = std::make_shared<std::promise<SavedPicture>>();
    std::future<SavedPicture> result = promise->get_future();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([promise, done, frame = std::move(frame), folder = photos, fileName] {
        promise->set_value(frame ? SavePicture(folder, fileName, *frame)
                                 : SavedPicture{false, folder.string(), "the photo is empty"});
        done->store(true);
    });
    writers.push_back({std::move(thread), done});
    return result;
}

// Joins only threads that have set done, so Save does not wait for a slow write. Joining comes
// before erasing because destroying a joinable std::thread ends the program.
void DesktopCapture::JoinFinishedWriters() {
    for (Writer& writer : writers)
        if (writer.done->load() && writer.thread.joinable()) writer.thread.join();
    std::erase_if(writers, [](const Writer& writer) { return !writer.thread.joinable(); });
}

void DesktopCapture::ShowPreview(std::shared_ptr<const CapturedFrame> frame, engine::RectTransform* where) {
    // Compared before previewFrame is replaced: showing the same frame again keeps its texture.
    previewUploaded = previewUploaded && frame == previewFrame;
    previewFrame = std::move(frame);
    previewRect = previewFrame ? where : nullptr;
    // Lets AfterDraw notice that the rect's object is gone before following the raw pointer.
    previewLife = previewRect ? previewRect->gameObject->LifeToken() : std::weak_ptr<void>{};
    // Between photos the preview is only hidden; its texture would hold a frame's worth of the
    // driver's memory until the next one.
    if (!previewFrame) preview.Release();
}

void DesktopCapture::AfterDraw(int width, int height) {
    if (!waiting.empty()) {
        render::Image image = render::CaptureFrame(width, height);
        // All waiting requests share this one copy of the pixels.
        auto frame = std::make_shared<const CapturedFrame>(CapturedFrame{image.width, image.height, std::move(image.rgba)});
        for (auto& pending : waiting) {
            pending->frame = frame;
            pending->ready = true;
        }
        waiting.clear();
    }
    if (previewFrame && previewRect && !previewLife.expired() && previewRect->gameObject->activeInHierarchy()) DrawPreview();
}

void DesktopCapture::DrawPreview() {
    if (!previewUploaded) {
        preview.Upload(previewFrame->width, previewFrame->height, previewFrame->rgba);
        previewUploaded = true;
    }
    // A screen canvas's corners are window pixels, from the lower left.
    auto corners = previewRect->GetWorldCorners();
    // Takes the box around the corners, whatever their order; edges at 10.4 and 200.6 are drawn at
    // 10 and 201.
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    preview.Draw(static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                 static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)));
}

}  // namespace app
