#pragma once
// The mixing side of the audio device. Exactly one thread at a time owns a Mixer: the output's
// callback thread while an output device runs, otherwise the main thread. Everything here works on
// memory the main thread prepared, so mixing never allocates, frees or waits.
#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

// The mixer's view of one AudioSource. The main thread creates it and frees it only after the mixer
// has let go of it; the atomics are what the mixer reports back.
struct MixerVoice {
    enum class State : uint8_t { Idle, Waiting, Playing, Paused };

    // Owned by the mixing thread.
    const AudioClip* clip = nullptr;
    SampleCursor* cursor = nullptr;  // this voice's reader of a generated clip
    int64_t position = 0;            // frames into the clip
    int64_t startAt = 0;             // mixed-sample index at which a Waiting voice starts
    State state = State::Idle;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    uint32_t playGeneration = 0;
    MixerVoice* prev = nullptr;
    MixerVoice* next = nullptr;
    bool linked = false;

    // Reported to the main thread.
    std::atomic<uint32_t> appliedGeneration{0};  // the last command applied to this voice
    std::atomic<uint32_t> endedGeneration{0};    // the play that ran to the end of its clip
    std::atomic<int64_t> reportedPosition{0};
};

struct MixerCommand {
    enum class Type : uint8_t {
        Add,
        Remove,
        SetClip,
        SetVolume,
        SetMute,
        SetLoop,
        Play,
        Stop,
        Pause,
        UnPause
    };
    Type type = Type::Add;
    MixerVoice* voice = nullptr;
    const AudioClip* clip = nullptr;
    SampleCursor* cursor = nullptr;  // SetClip: the voice's reader, for a generated clip
    int64_t startAt = -1;            // Play: mixed-sample index to start at, or -1 for the next sample mixed
    int64_t from = 0;                // Play: first frame of the clip
    float value = 0;
    bool flag = false;
    uint32_t generation = 0;
};

class Mixer {
  public:
    static constexpr int kChannels = 2;

    void Apply(const MixerCommand& c);
    // Mixes the next `frames` sample frames into `out` (interleaved stereo, overwritten).
    void Render(float* out, int frames);

    // Sample frames mixed so far: the audio clock.
    int64_t clock() const { return clock_.load(std::memory_order_acquire); }
    // Only by the thread that owns the mixer.
    void SetClock(int64_t samples) { clock_.store(samples, std::memory_order_release); }
    // Commands applied so far (the main thread frees what the mixer has let go of by this count).
    uint64_t applied() const { return applied_.load(std::memory_order_acquire); }

  private:
    void MixVoice(MixerVoice& v, float* out, int frames, int64_t bufferStart);
    static void End(MixerVoice& v);
    // Adds `frames` frames of a generated clip from frame `from` on, read through the voice's cursor.
    void AddGenerated(SampleCursor& cursor, int64_t from, bool stereo, float gain, float* dst, int frames);

    // Where a generated clip's frames are made before they are added in.
    static constexpr int kGeneratedFrames = 256;
    std::array<int16_t, kGeneratedFrames * 2> generated_{};

    MixerVoice* head_ = nullptr;
    std::atomic<int64_t> clock_{0};
    std::atomic<uint64_t> applied_{0};
};

}  // namespace engine
