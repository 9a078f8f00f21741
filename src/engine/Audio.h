#pragma once
// Sound: clips, the source component that plays them, and the mixer the engine pumps at the
// end of every frame. Everything runs on the main thread: a backend either pulls mixed frames
// to hand to a device (the desktop's) or only lets the sources' clocks run (headless).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

inline constexpr int kAudioSampleRate = 44100;
inline constexpr int kDeclickFrames = 220;  // 5 ms

// Mono samples at kAudioSampleRate in 16 bits, shared by every source that plays it: half the
// memory of floats (the 40-second music loop is 3.5 MB), as fine as the device plays them.
struct AudioClip {
    std::string name;
    std::vector<std::int16_t> samples;  // -32767..32767 for -1..1

    // The sounds rounded to the nearest 16-bit step, each clamped to -1..1.
    static AudioClip FromFloats(std::string name, std::span<const float> sound);
    // Sample i as a float in -1..1.
    float At(std::size_t i) const { return static_cast<float>(samples[i]) * kStep; }

    std::int64_t frameCount() const { return static_cast<std::int64_t>(samples.size()); }
    double length() const { return static_cast<double>(samples.size()) / kAudioSampleRate; }

    static constexpr float kFullScale = 32767.f;
    static constexpr float kStep = 1.f / kFullScale;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioMixer;

// Plays one clip at a time. Heard only while its object is active and the component enabled;
// disabling it stops it. Volume 0 silences it without stopping it. A sound cut off by Play,
// Stop or a new clip fades out over a few milliseconds instead of clicking.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    float volume = 1;  // 0..1
    bool loop = false;

    const AudioClipPtr& clip() const { return currentClip; }
    // A different clip stops the one playing.
    void SetClip(AudioClipPtr clip);

    // Plays the current clip from its start, cutting off whatever this source was playing.
    void Play();
    void Stop();
    bool isPlaying() const { return playing; }
    // Seconds into the clip.
    double time() const { return static_cast<double>(position) / kAudioSampleRate; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioMixer;
    // What was cut off, still fading out.
    struct Tail {
        AudioClipPtr clip;
        std::int64_t position = 0;
        std::int64_t framesLeft = 0;
        float gain = 0;
    };

    // Moves the play head on by frames, wrapping or stopping at the end.
    void Advance(std::int64_t frames);
    // Keeps what is playing as the tail when it has been heard already.
    void CutOff();

    AudioClipPtr currentClip;
    Tail tail;
    std::int64_t position = 0;
    bool playing = false;
    AudioMixer* mixer = nullptr;  // the one it is registered with while live
};

// Where the mixed sound goes. Pump is called once a frame with the game time that passed; the
// backend takes from the mixer what it needs.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Pump(AudioMixer& mixer, float dt) = 0;
};

// Headless: the sources advance with game time, nothing is produced.
class NullAudioBackend : public AudioBackend {
public:
    void Pump(AudioMixer& mixer, float dt) override;

private:
    double pendingFrames = 0;  // the fraction of a frame carried to the next Pump
};

class AudioMixer {
public:
    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The mixer of the running engine, or nullptr.
    static AudioMixer* Current();

    // nullptr puts the null backend back.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backendPtr; }

    // End of frame.
    void Pump(float dt) { backendPtr->Pump(*this, dt); }

    // Sums the playing sources into out (interleaved frames of channels samples, 1 or 2),
    // through the soft limiter, and advances them by the frames written.
    void Mix(std::span<float> out, int channels);
    // Advances the playing sources without producing anything.
    void Advance(std::int64_t frames);

    // Scales everything heard (the listener's volume), 0..1, apart from each source's own.
    float masterVolume() const { return master; }
    void SetMasterVolume(float volume) { master = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }

    // Sources register themselves while live.
    void Add(AudioSource* source);
    void Remove(AudioSource* source);

private:
    void MixSource(AudioSource& source, std::span<float> mono);
    void MixTail(AudioSource& source, std::span<float> mono);

    std::unique_ptr<AudioBackend> backendPtr;
    std::vector<AudioSource*> sources;
    std::vector<float> scratch;
    float master = 1;
};

// Linear up to a knee, then bends smoothly towards ±1 and never past it, so loud sums do not
// clip hard and quiet ones pass unchanged.
float SoftLimit(float sample);

}  // namespace engine
