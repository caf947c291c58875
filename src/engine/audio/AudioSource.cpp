/*
 * Keeps a source's play state on the main thread and mirrors changes to the mixer as numbered
 * commands. Calls that change the source run Bind first, so a device that has appeared is joined
 * before the change. With a device, the voice's atomics tell which command has been applied and
 * which play has ended; without one, both are worked out from originSample_ and FrameClock. state_
 * can lag behind a clip that ran out, so code that depends on it goes through Refresh or Ended.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {

namespace {
int64_t ToSamples(double seconds) { return std::llround(seconds * AudioClip::kSampleRate); }
}  // namespace

AudioSource::~AudioSource() {
    // The mixer may still read the clip and cursor through raw pointers, so ownership passes to
    // the device instead of ending here.
    if (device_) device_->Detach(*this, voice_, std::move(clip_), std::move(cursor_));
}

int64_t AudioSource::FrameClock() {
    if (!Engine::HasCurrent()) return 0;
    // Fixes the ratio at 2 samples per 125 ticks, so whole-number arithmetic adds no drift: 6,250
    // ticks are exactly 100 samples.
    static_assert(GameTime::kTicksPerSecond * 2 == AudioClip::kSampleRate * 125);
    return Engine::Get().time.totalUnscaledTicks() * 2 / 125;
}

void AudioSource::Send(MixerCommand& c) {
    c.voice = voice_;
    c.generation = ++generation_;
    device_->Send(c);
}

// Remembers where the command puts the position, so PositionFrames can answer before the mixer has
// applied it.
void AudioSource::SendRewinding(MixerCommand& c) {
    Send(c);
    rewindGeneration_ = generation_;
    rewindPosition_ = c.type == MixerCommand::Type::Play ? c.from : 0;
}

bool AudioSource::Ended() const {
    if (state_ != State::Playing) return false;
    // Only the latest play counts: if play 7 runs out just as play 9 is sent, the numbers differ
    // and the source stays Playing.
    if (device_) return voice_->endedGeneration.load(std::memory_order_acquire) == playGeneration_;
    if (!clip_) return true;
    return !loop_ && FrameClock() - originSample_ >= clip_->frames();
}

void AudioSource::Refresh() {
    if (Ended()) state_ = State::Stopped;
}

bool AudioSource::isPlaying() const { return state_ == State::Playing && !Ended(); }

int64_t AudioSource::PositionFrames() const {
    if (state_ == State::Stopped || Ended()) return 0;
    if (device_) {
        const auto applied = voice_->appliedGeneration.load(std::memory_order_acquire);
        // The signed difference survives the counter wrapping: applied 0xFFFFFFFF against rewind 1
        // gives -2, still pending.
        if (static_cast<int32_t>(applied - rewindGeneration_) < 0) return rewindPosition_;
        return voice_->reportedPosition.load(std::memory_order_relaxed);
    }
    if (state_ == State::Paused) return pausedFrame_;
    const int64_t p = FrameClock() - originSample_;
    if (p < 0 || !clip_ || clip_->frames() == 0) return 0;
    return loop_ ? p % clip_->frames() : p;
}

double AudioSource::time() const { return static_cast<double>(PositionFrames()) / AudioClip::kSampleRate; }

void AudioSource::Bind() {
    if (device_ || !Engine::HasCurrent() || !Engine::Get().audio) return;
    Refresh();
    // Taken while device_ is null, because afterwards PositionFrames would read the new voice
    // instead of the frame clock.
    const State state = state_;
    const int64_t position = PositionFrames();
    const int64_t wait = state == State::Playing ? originSample_ - FrameClock() : 0;

    device_ = Engine::Get().audio;
    voice_ = device_->Attach(*this);
    MixerCommand c;
    c.type = MixerCommand::Type::Add;
    Send(c);
    c.type = MixerCommand::Type::SetClip;
    c.clip = clip_.get();
    if (!cursor_ && clip_) cursor_ = clip_->NewCursor();
    c.cursor = cursor_.get();
    SendRewinding(c);
    c.type = MixerCommand::Type::SetVolume;
    c.value = volume_;
    Send(c);
    c.type = MixerCommand::Type::SetMute;
    c.flag = mute_;
    Send(c);
    c.type = MixerCommand::Type::SetLoop;
    c.flag = loop_;
    Send(c);
    if (state == State::Stopped) return;
    c.type = MixerCommand::Type::Play;
    // A start still ahead moves to the device's clock: 4,800 samples to go at clock 100,000 gives
    // startAt 104,800, from frame 0. Otherwise the voice starts at once from the carried position.
    c.startAt = wait > 0 ? device_->clockSamples() + wait : -1;
    c.from = wait > 0 ? 0 : position;
    SendRewinding(c);
    playGeneration_ = generation_;
    if (state == State::Paused) {
        c.type = MixerCommand::Type::Pause;
        Send(c);
    }
}

void AudioSource::DeviceGone() {
    Refresh();
    // Read before voice_ is dropped; setting the origin back by this much makes the frame clock
    // continue from the same frame.
    const int64_t position = PositionFrames();
    device_ = nullptr;
    voice_ = nullptr;
    originSample_ = FrameClock() - position;
    pausedFrame_ = position;
}

void AudioSource::SetClip(AudioClipPtr newClip) {
    Bind();
    if (newClip == clip_) return;
    AudioClipPtr old = std::move(clip_);
    std::unique_ptr<SampleCursor> oldCursor = std::move(cursor_);
    clip_ = std::move(newClip);
    state_ = State::Stopped;
    if (!device_) return;  // no mixer reads the old cursor
    cursor_ = clip_ ? clip_->NewCursor() : nullptr;
    MixerCommand c;
    c.type = MixerCommand::Type::SetClip;
    c.clip = clip_.get();
    c.cursor = cursor_.get();
    SendRewinding(c);
    // Handed over only after SetClip is sent, since the mixer uses the old pair until it applies
    // that command.
    device_->Retire(std::move(old), std::move(oldCursor));
}

void AudioSource::SetVolume(float v) {
    v = std::clamp(v, 0.f, 1.f);
    Bind();
    if (v == volume_) return;
    volume_ = v;
    if (!device_) return;
    MixerCommand c;
    c.type = MixerCommand::Type::SetVolume;
    c.value = v;
    Send(c);
}

void AudioSource::SetMute(bool on) {
    Bind();
    if (on == mute_) return;
    mute_ = on;
    if (!device_) return;
    MixerCommand c;
    c.type = MixerCommand::Type::SetMute;
    c.flag = on;
    Send(c);
}

void AudioSource::SetLoop(bool on) {
    Bind();
    // Without a device, turning looping on would make Ended false again and revive a clip that had
    // already run out.
    Refresh();
    if (on == loop_) return;
    // Taken under the old setting: 2,500 frames into a looping 1,000-frame clip is position 500,
    // and anchoring there lets the last round finish instead of ending at once.
    const int64_t position = PositionFrames();
    loop_ = on;
    if (!device_) {
        // Keep the position where it is; only the wrapping changes.
        if (state_ == State::Playing && FrameClock() >= originSample_)
            originSample_ = FrameClock() - position;
        return;
    }
    MixerCommand c;
    c.type = MixerCommand::Type::SetLoop;
    c.flag = on;
    Send(c);
}

void AudioSource::StartAt(int64_t startSample, double scheduledAt) {
    Bind();
    if (!clip_) return;
    state_ = State::Playing;
    scheduledAt_ = scheduledAt;
    if (!device_) {
        // Play's -1 and past times both become now; a future start leaves the origin ahead, which
        // reads as position 0.
        originSample_ = std::max(FrameClock(), startSample);
        return;
    }
    MixerCommand c;
    c.type = MixerCommand::Type::Play;
    c.startAt = startSample;
    c.from = 0;
    SendRewinding(c);
    playGeneration_ = generation_;
    device_->LogStart(*this, clip_, scheduledAt);
}

void AudioSource::Play() { StartAt(-1, -1); }

void AudioSource::PlayScheduled(double dspTime) {
    StartAt(std::max<int64_t>(0, ToSamples(dspTime)), dspTime);
}

void AudioSource::Stop() {
    Bind();
    state_ = State::Stopped;
    if (!device_) return;
    MixerCommand c;
    c.type = MixerCommand::Type::Stop;
    SendRewinding(c);
}

void AudioSource::Pause() {
    Bind();
    Refresh();
    if (state_ != State::Playing) return;
    // Must precede the state change: once Paused without a device, PositionFrames returns
    // pausedFrame_ itself.
    pausedFrame_ = PositionFrames();
    state_ = State::Paused;
    if (!device_) return;
    MixerCommand c;
    c.type = MixerCommand::Type::Pause;
    Send(c);
}

void AudioSource::UnPause() {
    Bind();
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    if (!device_) {
        originSample_ = FrameClock() - pausedFrame_;
        return;
    }
    MixerCommand c;
    c.type = MixerCommand::Type::UnPause;
    Send(c);
}

}  // namespace engine
