#pragma once
// The engine's audio output: mixes every AudioSource of the run. With a sound card the mixing runs in
// SDL's audio callback; headless (tests, the driver) it runs in step with the simulated frames into a
// null sink and keeps a log of every start. Without a usable sound card, or after it is unplugged,
// the sources play on silently on the frame clock, and sound comes back when a device returns.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class App;
class AudioSource;
struct MixerCommand;
struct MixerVoice;

class AudioDevice {
    struct Key {
        explicit Key() = default;
    };

  public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;

    // The sound card's device (silent when there is none). Becomes the engine's `audio`.
    static std::unique_ptr<AudioDevice> Create(App& app);
    // Mixing in step with the app's frames into a null sink, with the start log. Becomes the
    // engine's `audio`.
    static std::unique_ptr<AudioDevice> CreateHeadless(App& app);

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    // The audio clock: seconds of samples mixed so far.
    double dspTime() const;
    // The audio clock of the current run: the engine's device, or the unscaled game clock when
    // there is no device.
    static double Now();

    bool headless() const;
    // Whether a sound card is playing our mix right now.
    bool hasOutput() const;
    // The system reports the sound card unplugged, or a card plugged in, through SDL's hot-plug
    // events as it would (tests, demos). False without SDL's audio.
    bool SimulateOutputRemoved();
    bool SimulateOutputAdded();

    // One started playback (headless only).
    struct Start {
        int64_t frame;       // the engine's frame count when it was started
        double dspTime;      // the audio clock then
        double scheduledAt;  // the audio time it was scheduled for, or -1 for at once
        AudioClipPtr clip;
        const AudioSource* source;
    };
    const std::vector<Start>& startLog() const;
    void ClearStartLog();

    // Peak level of what was mixed during the last frame (0 to 1); a null-sink run can tell silence
    // from sound this way.
    float lastFramePeak() const;

    // Without a sound card only: mixes the next `frames` sample frames into `out` (interleaved
    // stereo) on this thread, moving the audio clock on. False while a sound card runs the mix.
    bool Render(float* out, int frames);
    // Headless only: moves the audio clock to `seconds` (a test starts from a chosen audio time).
    bool SetClock(double seconds);

    struct Core;
    // Made by Create and CreateHeadless only (Key is theirs).
    AudioDevice(Key, std::shared_ptr<Core> core);

  private:
    friend class AudioSource;

    // Used by AudioSource.
    MixerVoice* Attach(AudioSource& source);
    // The clip and cursor the voice played are freed with it, once the mixer has let go of them.
    void Detach(AudioSource& source, MixerVoice* voice, AudioClipPtr clip,
                std::unique_ptr<SampleCursor> cursor);
    void Send(const MixerCommand& c);
    void Retire(AudioClipPtr clip, std::unique_ptr<SampleCursor> cursor);
    void LogStart(const AudioSource& source, const AudioClipPtr& clip, double scheduledAt);
    int64_t clockSamples() const;

    std::shared_ptr<Core> core_;
};

}  // namespace engine
