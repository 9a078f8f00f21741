#pragma once
// The desktop's sound: an SDL audio device fed by queuing, a few frames of mixed sound ahead,
// from the main thread. No callback runs on SDL's thread, so nothing of ours is shared with it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Audio.h"

namespace app {

class SdlAudioBackend : public engine::AudioBackend {
public:
    // The SDL backend on the default device, or, when there is none, the null backend after
    // one logged line saying why.
    static std::unique_ptr<engine::AudioBackend> OpenOrNull();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Tops the device's queue up to about three frames of dt ahead.
    void Pump(engine::AudioMixer& mixer, float dt) override;

private:
    SdlAudioBackend(std::uint32_t device, int deviceFrames);
    std::int64_t QueuedFrames() const;

    std::uint32_t device = 0;
    int deviceFrames = 0;  // what the device takes at each pull; the queue never runs below it
    std::vector<float> buffer;
    bool reportedDrop = false;  // one line, not one a frame
};

}  // namespace app
