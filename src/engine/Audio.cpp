/*
 * Sums the playing sources into one mono block, limits it and copies it to the output channels, or
 * only moves the play heads when no sound is wanted. A source joins the mixer's list when enabled
 * and leaves it when disabled, and the mixer works directly on its position, tail and clip. Mix
 * reads a source at its present position and only then moves it on, so those steps must keep their
 * order.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {
constexpr float kLimiterKnee = 0.6f;

std::string Describe(const AudioSource& source) {
    return "audio source on '" + (source.gameObject ? source.gameObject->name : std::string("?")) + "'";
}
}  // namespace

// Above the knee the excess is bent by tanh, whose slope of 1 at zero joins the straight part
// without a kink. A sample of 1.0 gives 0.6 + 0.4 * tanh(1), about 0.905.
float SoftLimit(float sample) {
    float magnitude = std::fabs(sample);
    if (magnitude <= kLimiterKnee) return sample;
    float headroom = 1.f - kLimiterKnee;
    float bent = kLimiterKnee + headroom * std::tanh((magnitude - kLimiterKnee) / headroom);
    return std::copysign(bent, sample);
}

// AudioClip

std::int16_t AudioClip::ToSample(float sound) {
    // Clamping comes before the cast so that a loud value can't overflow 16 bits; -1 becomes
    // -32767, so -32768 is never produced.
    return static_cast<std::int16_t>(std::lround(std::clamp(sound, -1.f, 1.f) * kFullScale));
}

AudioClip AudioClip::FromFloats(std::string name, std::span<const float> sound) {
    AudioClip clip{std::move(name), {}};
    clip.samples.reserve(sound.size());
    for (float v : sound) clip.samples.push_back(ToSample(v));
    return clip;
}

AudioClip AudioClip::Streamed(std::string name, std::shared_ptr<AudioStream> stream, std::int64_t frames) {
    AudioClip clip{std::move(name), {}};
    clip.stream = std::move(stream);
    clip.streamedFrames = std::max<std::int64_t>(frames, 0);
    return clip;
}

// AudioSource

AudioSource::~AudioSource() {
    if (mixer) mixer->Remove(this);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == currentClip) return;
    // Stop must run before the clip is replaced, as CutOff copies the old clip into the tail.
    Stop();
    currentClip = std::move(clip);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        LogWarning("cannot play a disabled " + Describe(*this));
        return;
    }
    if (!currentClip) {
        LogWarning("no clip to play on the " + Describe(*this));
        return;
    }
    // Has to precede the reset of position, which the tail takes as its starting point.
    CutOff();
    position = 0;
    playing = true;
    if (mixer && mixer->heard()) PrepareStream();
}

void AudioSource::PrepareStream() {
    if (currentClip && currentClip->stream) currentClip->stream->Prepare();
}

void AudioSource::Stop() {
    CutOff();
    playing = false;
    position = 0;
}

void AudioSource::CutOff() {
    if (!playing || position == 0) return;  // a sound not heard yet needs no fade
    if (currentClip->stream) return;
    // The tail shares ownership of the clip and keeps the volume of this moment, so a new clip or
    // volume doesn't alter the fade. There is one tail, so a later cut-off replaces it.
    tail = {currentClip, position, kDeclickFrames, std::clamp(volume, 0.f, 1.f)};
}

void AudioSource::OnEnable() {
    mixer = AudioMixer::Current();
    if (mixer) mixer->Add(this);
}

void AudioSource::OnDisable() {
    Stop();
    tail = {};  // no longer mixed, nothing to fade
    if (mixer) mixer->Remove(this);
    mixer = nullptr;
}

void AudioSource::AdvanceTail(std::int64_t frames) {
    if (tail.framesLeft <= 0) return;
    tail.position += frames;
    tail.framesLeft -= frames;
    if (tail.framesLeft <= 0) tail = {};
}

void AudioSource::AdvanceHead(std::int64_t frames) {
    if (!playing) return;
    std::int64_t length = currentClip ? currentClip->frameCount() : 0;
    position += frames;
    // A looping clip of 100 frames at 90, moved by 30, goes to 120 % 100 = 20. An empty clip skips
    // the modulo, which would divide by zero, and stops.
    if (length > 0 && loop) {
        position %= length;
    } else if (position >= length) {
        playing = false;  // ran out: nothing is cut off
        position = 0;
    }
}

// NullAudioBackend

void NullAudioBackend::Pump(AudioMixer& mixer, float dt) {
    if (dt <= 0) return;
    // At dt = 0.03125 this adds 1378.125 frames: 1378 are advanced and 0.125 is kept, so the
    // eighth such call advances 1379 and the clocks don't drift.
    pendingFrames += static_cast<double>(dt) * kAudioSampleRate;
    double whole = std::floor(pendingFrames);
    pendingFrames -= whole;
    mixer.Advance(static_cast<std::int64_t>(whole));
}

// AudioMixer

AudioMixer::AudioMixer() : backendPtr(std::make_unique<NullAudioBackend>()) {}

AudioMixer::~AudioMixer() {
    // A source may outlive the mixer; clearing its pointer keeps its destructor from calling
    // Remove on a mixer that is gone.
    for (AudioSource* source : sources) source->mixer = nullptr;
}

AudioMixer* AudioMixer::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->audio() : nullptr;
}

void AudioMixer::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backendPtr = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    if (backendPtr->Heard()) Listen();
}

// Once, when a listener first comes: what plays already may now be made.
void AudioMixer::Listen() {
    if (listening) return;
    listening = true;
    for (AudioSource* source : sources)
        if (source->playing) source->PrepareStream();
}

void AudioMixer::Add(AudioSource* source) {
    if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
}

void AudioMixer::Remove(AudioSource* source) {
    std::erase(sources, source);
}

void AudioMixer::Advance(std::int64_t frames) {
    if (frames <= 0) return;
    for (AudioSource* source : sources) source->Advance(frames);
}

void AudioMixer::Mix(std::span<float> out, int channels) {
    Listen();
    channels = std::clamp(channels, 1, 2);
    std::size_t frames = out.size() / channels;
    scratch.assign(frames, 0.f);
    if (streamed.size() < frames) streamed.resize(frames);
    for (AudioSource* source : sources) {
        std::int64_t moved = MixSource(*source, scratch);
        // The tail moves by the whole block, while the head moves by what MixSource reports, which
        // is less when a stream had too little ready.
        source->AdvanceTail(static_cast<std::int64_t>(frames));
        source->AdvanceHead(moved);
    }
    for (std::size_t i = 0; i < frames; ++i) {
        float sample = SoftLimit(scratch[i] * master);
        for (int c = 0; c < channels; ++c) out[i * channels + c] = sample;
    }
}

// Adds the source's next frames to mono, wrapping a looping clip; the play head itself moves
// in Advance.
std::int64_t AudioMixer::MixSource(AudioSource& source, std::span<float> mono) {
    MixTail(source, mono);
    auto frames = static_cast<std::int64_t>(mono.size());
    float gain = std::clamp(source.volume, 0.f, 1.f);
    if (!source.playing || !source.currentClip) return frames;
    if (source.currentClip->stream) return MixStream(source, mono, gain);
    if (gain == 0.f) return frames;
    const AudioClip& clip = *source.currentClip;
    std::size_t length = clip.samples.size();
    std::size_t read = static_cast<std::size_t>(source.position);
    std::size_t written = 0;
    // With length 100, position 90 and 30 frames to fill, a looping clip adds a run of 10, goes
    // back to 0 and adds 20. One that doesn't loop adds nothing more after its end, and an empty
    // one never enters the loop.
    while (written < mono.size() && read < length) {
        std::size_t run = std::min(mono.size() - written, length - read);
        for (std::size_t i = 0; i < run; ++i) mono[written + i] += gain * clip.At(read + i);
        written += run;
        read += run;
        if (read == length && source.loop) read = 0;
    }
    return frames;
}

// A muted stream is read all the same, so that it stays in order and is ready when heard.
std::int64_t AudioMixer::MixStream(AudioSource& source, std::span<float> mono, float gain) {
    const AudioClip& clip = *source.currentClip;
    std::size_t wanted = mono.size();
    if (!source.loop)
        wanted = std::min(wanted, static_cast<std::size_t>(std::max<std::int64_t>(
                                      clip.frameCount() - source.position, 0)));
    std::span<float> ready(streamed.data(), wanted);
    std::size_t got = clip.stream->Read(source.position, ready);
    if (gain != 0.f)
        for (std::size_t i = 0; i < got; ++i) mono[i] += gain * ready[i];
    // A short read moves the head only by the frames got, so the next Read asks for the one that
    // follows. A full read counts as the whole block: a one-shot with 100 frames left in a block
    // of 512 passes its end and AdvanceHead stops it.
    return got == wanted ? static_cast<std::int64_t>(mono.size()) : static_cast<std::int64_t>(got);
}

// The cut-off sound, ramping down to nothing over what is left of the fade.
void AudioMixer::MixTail(AudioSource& source, std::span<float> mono) {
    const AudioSource::Tail& tail = source.tail;
    if (tail.framesLeft <= 0 || tail.gain == 0.f) return;
    const AudioClip& clip = *tail.clip;
    auto length = clip.frameCount();
    std::int64_t frames = std::min<std::int64_t>(tail.framesLeft, static_cast<std::int64_t>(mono.size()));
    for (std::int64_t i = 0; i < frames; ++i) {
        std::int64_t read = tail.position + i;
        if (read >= length && !source.loop) break;
        // framesLeft shrinks between blocks, so the ramp carries on: after a first block of 100
        // frames the next starts at 120 / 220.
        float ramp = static_cast<float>(tail.framesLeft - i) / kDeclickFrames;
        mono[i] += tail.gain * ramp * clip.At(static_cast<std::size_t>(read % length));
    }
}

}  // namespace engine
