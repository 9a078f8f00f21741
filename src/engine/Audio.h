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

// The samples of a clip too long to keep whole, made on a thread of their own a little ahead
// of where they are read.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Starts making the samples, from the clip's start. Called on the mixer's thread when a
    // source that is heard plays the clip; again, it does nothing.
    virtual void Prepare() = 0;
    // Copies into out the samples from position on (past the clip's end its start follows)
    // that are made already, as floats in -1..1, and returns how many. Reads are expected in
    // order: a read elsewhere starts the making again from there and returns nothing until
    // it is ready. Never waits on the maker nor allocates.
    virtual std::size_t Read(std::int64_t position, std::span<float> out) = 0;
};

// Mono samples at kAudioSampleRate in 16 bits, shared by every source that plays it: half the
// memory of floats, as fine as the device plays them. A streamed clip keeps none of its
// samples; its stream makes them as it plays (the 40-second music loop would be 3.4 MB).
struct AudioClip {
    std::string name;
    std::vector<std::int16_t> samples;  // -32767..32767 for -1..1
    std::shared_ptr<AudioStream> stream = nullptr;  // set on a streamed clip, with its length
    std::int64_t streamedFrames = 0;

    // The sounds rounded to the nearest 16-bit step, each clamped to -1..1.
    static AudioClip FromFloats(std::string name, std::span<const float> sound);
    static AudioClip Streamed(std::string name, std::shared_ptr<AudioStream> stream, std::int64_t frames);
    static std::int16_t ToSample(float sound);
    static float FromSample(std::int16_t sample) { return static_cast<float>(sample) * kStep; }
    // Sample i as a float in -1..1 (of a clip kept whole).
    float At(std::size_t i) const { return FromSample(samples[i]); }

    std::int64_t frameCount() const {
        return stream ? streamedFrames : static_cast<std::int64_t>(samples.size());
    }
    double length() const { return static_cast<double>(frameCount()) / kAudioSampleRate; }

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

    // Moves the play head and what is fading out on by frames.
    void Advance(std::int64_t frames) {
        AdvanceTail(frames);
        AdvanceHead(frames);
    }
    void AdvanceTail(std::int64_t frames);
    // Wrapping or stopping at the end.
    void AdvanceHead(std::int64_t frames);
    // Keeps what is playing as the tail when it has been heard already. A streamed clip is read
    // once, in order, so its cut-off is not faded (the music loop is never cut off).
    void CutOff();
    // Lets a streamed clip's samples be made, once the source is heard.
    void PrepareStream();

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
    // Whether anything is mixed for a listener (streamed clips are made only then).
    virtual bool Heard() const { return true; }
};

// Headless: the sources advance with game time, nothing is produced.
class NullAudioBackend : public AudioBackend {
public:
    void Pump(AudioMixer& mixer, float dt) override;
    bool Heard() const override { return false; }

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
    // through the soft limiter, and advances them by the frames written (a streamed clip by
    // those it had ready: it starts late rather than in its middle).
    void Mix(std::span<float> out, int channels);
    // Advances the playing sources without producing anything.
    void Advance(std::int64_t frames);

    // Scales everything heard (the listener's volume), 0..1, apart from each source's own.
    float masterVolume() const { return master; }
    void SetMasterVolume(float volume) { master = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }

    // Sources register themselves while live.
    void Add(AudioSource* source);
    void Remove(AudioSource* source);

    // Whether a listener is there: a backend that is heard, or a first Mix.
    bool heard() const { return listening; }

private:
    // Returns how far the source's play head moves.
    std::int64_t MixSource(AudioSource& source, std::span<float> mono);
    std::int64_t MixStream(AudioSource& source, std::span<float> mono, float gain);
    void MixTail(AudioSource& source, std::span<float> mono);
    void Listen();

    std::unique_ptr<AudioBackend> backendPtr;
    std::vector<AudioSource*> sources;
    std::vector<float> scratch;
    std::vector<float> streamed;  // what a stream had ready
    float master = 1;
    bool listening = false;
};

// Linear up to a knee, then bends smoothly towards ±1 and never past it, so loud sums do not
// clip hard and quiet ones pass unchanged.
float SoftLimit(float sample);

}  // namespace engine
