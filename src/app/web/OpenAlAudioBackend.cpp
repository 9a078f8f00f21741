/*
 * Streams mixed sound to one OpenAL source through a fixed set of buffers that circle between a
 * free list and a queue. OpenOrNull sets up device, context and source in turn, undoes the earlier
 * steps when one fails, and then falls back to the null backend. Each Pump first reclaims played
 * buffers, then mixes and queues whole chunks until enough sound is ahead or no buffer is free,
 * and last makes sure the source is playing.
 */
#include "app/web/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace app {

namespace {

constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;     // about 23 ms a buffer
constexpr int kBuffers = 8;
constexpr float kFramesAhead = 3;      // game frames of sound kept queued
constexpr float kLongestFrame = 0.1f;  // a hitch does not queue seconds of sound at once
// AL_EXT_float32's stereo format, which the browser's OpenAL takes; its header does not name it.
constexpr ALenum kStereoFloat32 = 0x10011;

std::unique_ptr<engine::AudioBackend> NoSound(const char* why) {
    engine::LogWarning(std::string("no sound: ") + why);
    return std::make_unique<engine::NullAudioBackend>();
}

}  // namespace

std::unique_ptr<engine::AudioBackend> OpenAlAudioBackend::OpenOrNull() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return NoSound("the page has no audio device");
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return NoSound("cannot make an audio context");
    }
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        return NoSound("cannot make an audio source");
    }
    return std::unique_ptr<engine::AudioBackend>(new OpenAlAudioBackend(device, context, source));
}

OpenAlAudioBackend::OpenAlAudioBackend(void* device_, void* context_, unsigned source_)
    : device(device_), context(context_), source(source_) {
    freeBuffers.resize(kBuffers);
    alGenBuffers(kBuffers, freeBuffers.data());
    chunk.resize(static_cast<std::size_t>(kChunkFrames) * kChannels);
}

// OpenAL refuses to delete a buffer still attached to a source, so the source goes first. The two
// lists together hold every buffer, and the context must stay current until all of them are
// deleted.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    alSourceStop(source);
    alDeleteSources(1, &source);
    std::vector<unsigned> all = freeBuffers;
    all.insert(all.end(), queuedBuffers.begin(), queuedBuffers.end());
    alDeleteBuffers(static_cast<ALsizei>(all.size()), all.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context));
    alcCloseDevice(static_cast<ALCdevice*>(device));
}

// Buffers the source has played become free again.
void OpenAlAudioBackend::Reclaim() {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    // OpenAL gives buffers back in the order they were queued, so the one unqueued is the front of
    // our list.
    for (; processed > 0 && !queuedBuffers.empty(); --processed) {
        ALuint buffer = queuedBuffers.front();
        alSourceUnqueueBuffers(source, 1, &buffer);
        queuedBuffers.erase(queuedBuffers.begin());
        freeBuffers.push_back(buffer);
    }
}

// Counts whole buffers, so the one now playing counts in full even when it is nearly over.
std::int64_t OpenAlAudioBackend::QueuedFrames() const {
    return static_cast<std::int64_t>(queuedBuffers.size()) * kChunkFrames;
}

void OpenAlAudioBackend::Pump(engine::AudioMixer& mixer, float dt) {
    Reclaim();
    const float frameSeconds = std::clamp(dt, 0.f, kLongestFrame);
    const auto ahead = static_cast<std::int64_t>(kFramesAhead * frameSeconds * engine::kAudioSampleRate);
    // At least two buffers, so one waits while the other plays. At the 0.1 s cap the target is 0.3
    // s, about 13 buffers of 23 ms, so the loop below ends at eight, when the free list is empty.
    const std::int64_t target = std::max<std::int64_t>(ahead, 2 * kChunkFrames);
    while (QueuedFrames() < target && !freeBuffers.empty()) {
        mixer.Mix(chunk, kChannels);
        ALuint buffer = freeBuffers.back();
        freeBuffers.pop_back();
        alBufferData(buffer, kStereoFloat32, chunk.data(),
                     static_cast<ALsizei>(chunk.size() * sizeof(float)), engine::kAudioSampleRate);
        alSourceQueueBuffers(source, 1, &buffer);
        queuedBuffers.push_back(buffer);
    }
    // A source that ran dry (a long hidden tab, a slow frame) starts again on what is queued.
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // This also starts the source the first time.
    if (state != AL_PLAYING && !queuedBuffers.empty()) alSourcePlay(source);
}

}  // namespace app
