#pragma once
// A playback source on an object: one clip at a time with its volume, loop and mute, played at once
// or at a time on the audio clock. It plays through the engine's AudioDevice; without one it keeps
// its play state on the unscaled frame clock, silently, so the game behaves the same.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioDevice;
struct MixerCommand;
struct MixerVoice;

class AudioSource : public Component {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    // Another clip stops the source and rewinds it.
    void SetClip(AudioClipPtr newClip);
    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1
    bool loop() const { return loop_; }
    void SetLoop(bool on);
    bool mute() const { return mute_; }
    // A muted source plays on silently.
    void SetMute(bool on);

    // From the start of the clip, restarting it if it plays.
    void Play();
    // Starts at `dspTime` on the audio clock, to the sample (at once if that time has passed).
    void PlayScheduled(double dspTime);
    void Stop();
    void Pause();
    // Continues a paused source where it stopped.
    void UnPause();

    // Playing or waiting for a scheduled start; a paused or finished source is not playing.
    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }
    float ClipLength() const { return clip_ ? clip_->length() : 0.f; }
    // Position in the clip in seconds.
    double time() const;
    // The time given to the last PlayScheduled, or -1 when the last start was Play.
    double scheduledTime() const { return scheduledAt_; }

    void Awake() override { Bind(); }
    void OnDisable() override { Stop(); }

  private:
    friend class AudioDevice;
    enum class State : uint8_t { Stopped, Playing, Paused };

    // Joins the engine's device when one has appeared, carrying the play state over.
    void Bind();
    // The device is going away: carry on with the frame clock.
    void DeviceGone();
    void Send(MixerCommand& c);
    void SendRewinding(MixerCommand& c);
    void Refresh();
    bool Ended() const;
    int64_t PositionFrames() const;
    void StartAt(int64_t startSample, double scheduledAt);
    // The unscaled frame clock, in samples.
    static int64_t FrameClock();

    AudioClipPtr clip_;
    // The mixer's reader of clip_ when it is generated, made before the mixer is told of it.
    std::unique_ptr<SampleCursor> cursor_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    State state_ = State::Stopped;
    double scheduledAt_ = -1;

    // With a device.
    AudioDevice* device_ = nullptr;
    MixerVoice* voice_ = nullptr;
    uint32_t generation_ = 0;
    uint32_t playGeneration_ = 0;
    uint32_t rewindGeneration_ = 0;  // the last command that moved the position to rewindPosition_
    int64_t rewindPosition_ = 0;

    // Without one: where frame 0 of the clip falls on the frame clock (playing), or the frame
    // reached (paused).
    int64_t originSample_ = 0;
    int64_t pausedFrame_ = 0;
};

}  // namespace engine
