#pragma once
// Sound in the browser: the mixer's output streamed through emscripten's OpenAL (Web Audio
// underneath) as a queue of short buffers, refilled once a frame on the main thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Audio.h"

namespace app {

class OpenAlAudioBackend : public engine::AudioBackend {
public:
    // The null backend (one line saying why) when the page has no sound.
    static std::unique_ptr<engine::AudioBackend> OpenOrNull();
    ~OpenAlAudioBackend() override;
    void Pump(engine::AudioMixer& mixer, float dt) override;

private:
    OpenAlAudioBackend(void* device, void* context, unsigned source);
    void Reclaim();
    std::int64_t QueuedFrames() const;

    void* device;
    void* context;
    unsigned source;
    std::vector<unsigned> freeBuffers;
    std::vector<unsigned> queuedBuffers;  // oldest first
    std::vector<float> chunk;
};

}  // namespace app
