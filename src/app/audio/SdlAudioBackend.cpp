#include "app/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace app {

namespace {
constexpr int kChannels = 2;
constexpr int kBytesPerFrame = kChannels * static_cast<int>(sizeof(float));
constexpr Uint16 kDeviceFrames = 512;  // about 12 ms a pull: short enough for snappy effects
constexpr float kFramesAhead = 3;      // game frames of sound kept queued
constexpr float kLongestFrame = 0.1f;  // a hitch does not queue seconds of sound at once

std::unique_ptr<engine::AudioBackend> NoSound(const std::string& why) {
    engine::LogWarning("no sound (" + why + "): " + SDL_GetError());
    return std::make_unique<engine::NullAudioBackend>();
}
}  // namespace

std::unique_ptr<engine::AudioBackend> SdlAudioBackend::OpenOrNull() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return NoSound("audio does not start");
    SDL_AudioSpec wanted{};
    wanted.freq = engine::kAudioSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kDeviceFrames;
    wanted.callback = nullptr;  // queued from the main thread instead
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the device really takes.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        auto fallback = NoSound("cannot open the audio device");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fallback;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<engine::AudioBackend>(new SdlAudioBackend(device, obtained.samples));
}

SdlAudioBackend::SdlAudioBackend(std::uint32_t device_, int deviceFrames_)
    : device(device_), deviceFrames(std::max(deviceFrames_, 1)) {}

SdlAudioBackend::~SdlAudioBackend() {
    // After SDL_Quit the device is gone already.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) return;
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::int64_t SdlAudioBackend::QueuedFrames() const {
    return SDL_GetQueuedAudioSize(device) / kBytesPerFrame;
}

void SdlAudioBackend::Pump(engine::AudioMixer& mixer, float dt) {
    float frameSeconds = std::clamp(dt, 0.f, kLongestFrame);
    auto ahead = static_cast<std::int64_t>(kFramesAhead * frameSeconds * engine::kAudioSampleRate);
    std::int64_t target = std::max<std::int64_t>(ahead, 2 * deviceFrames);
    std::int64_t missing = target - QueuedFrames();
    if (missing <= 0) return;
    buffer.resize(static_cast<std::size_t>(missing) * kChannels);
    mixer.Mix(buffer, kChannels);
    bool queued =
        SDL_QueueAudio(device, buffer.data(), static_cast<Uint32>(buffer.size() * sizeof(float))) == 0;
    if (!queued && !reportedDrop) engine::LogWarning(std::string("sound dropped: ") + SDL_GetError());
    reportedDrop = reportedDrop || !queued;
}

}  // namespace app
