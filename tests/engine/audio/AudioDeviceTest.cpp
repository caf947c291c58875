// The mixer through the headless device: sample-exact starts, pause, loops, mute, levels, the start
// log and the frame clock.
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Script.h"

namespace {

using engine::AudioClipPtr;
using engine::AudioDevice;
using engine::AudioSource;

// Samples per second; the schedule cases below fix it at 48000, since 100 s of audio time is
// sample 4,800,000.
constexpr int kRate = engine::AudioClip::kSampleRate;

// Every frame its own value, so the output tells which frame of the clip is playing.
AudioClipPtr Ramp(int frames, const std::string& name = "ramp") {
    std::vector<float> s(static_cast<size_t>(frames));
    // The values run from 1/(frames+1) to frames/(frames+1), so 100 frames give 1/101 up to
    // 100/101. No frame is 0, which lets the tests tell even the clip's first frame from silence,
    // and none reaches 1, where the mix clamps.
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] = static_cast<float>(i + 1) / static_cast<float>(frames + 1);
    return engine::MakeAudioClip(name, 1, std::move(s));
}

// Samples are interleaved left then right, and `right` counts only when `channels` is 2.
AudioClipPtr Constant(int frames, float value, int channels = 1, float right = 0) {
    std::vector<float> s;
    for (int i = 0; i < frames; ++i) {
        s.push_back(value);
        if (channels == 2) s.push_back(right);
    }
    return engine::MakeAudioClip("constant", channels, std::move(s));
}

class AudioDeviceTest : public ::testing::Test {
  protected:
    EngineFixture fx;
    // Declared after `fx` because it is built from `fx.app`; members are destroyed in reverse
    // order, so the device goes before the engine it is attached to.
    std::unique_ptr<AudioDevice> device = AudioDevice::CreateHeadless(fx.app);

    // The scene owns the object and its source, so the returned reference holds only until the
    // object is destroyed or the fixture ends. The source is not started; each test calls Play or
    // PlayScheduled itself.
    AudioSource& NewSource(AudioClipPtr clip, float volume = 1) {
        auto& s = fx.scene().CreateObject("source").AddComponent<AudioSource>();
        s.SetClip(std::move(clip));
        s.SetVolume(volume);
        return s;
    }
    // Left channel of `frames` mixed frames, in buffers of the sound card's size.
    std::vector<float> Mix(int frames, int buffer = 512) {
        std::vector<float> left;
        // Render writes interleaved stereo, two floats a frame, and the same buffer is reused for
        // every block.
        std::vector<float> out(static_cast<size_t>(buffer) * 2);
        while (frames > 0) {
            const int n = std::min(frames, buffer);
            // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
            // cannot be used in a function that returns a vector.
            EXPECT_TRUE(device->Render(out.data(), n));
            // The last block may be shorter than the buffer, so only its first `n` frames are
            // taken. Even indices are the left channel.
            for (int i = 0; i < n; ++i) left.push_back(out[static_cast<size_t>(2 * i)]);
            frames -= n;
        }
        return left;
    }
};

// Creating the device publishes it as the engine's audio pointer, and destroying it must set that
// pointer back to null rather than leave it dangling.
TEST_F(AudioDeviceTest, BecomesTheEnginesDeviceAndLeavesIt) {
    EXPECT_EQ(fx.eng().audio, device.get());
    EXPECT_TRUE(device->headless());
    EXPECT_FALSE(device->hasOutput());
    device.reset();
    EXPECT_EQ(fx.eng().audio, nullptr);
}

struct ScheduleCase {
    double clockAt;       // audio time when scheduling
    double startAt;       // the scheduled audio time
    int64_t firstSample;  // the mixed-sample index that must carry frame 0 of the clip
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ScheduledStart : public AudioDeviceTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ScheduledStart, LandsOnTheExactSample) {
    const ScheduleCase c = GetParam();
    // The clock has to be set before anything is scheduled, because start times are absolute audio
    // times.
    ASSERT_TRUE(device->SetClock(c.clockAt));
    // Adding 0.5 before the cast rounds to the nearest sample; plain truncation could land one
    // sample low when the product falls just under a whole number.
    const auto origin = static_cast<int64_t>(device->dspTime() * kRate + 0.5);
    AudioClipPtr clip = Ramp(3000);
    AudioSource& s = NewSource(clip);
    s.PlayScheduled(c.startAt);
    EXPECT_TRUE(s.isPlaying()) << "waiting for its start counts as playing";
    EXPECT_EQ(s.scheduledTime(), c.startAt);

    // The output begins at the clock's sample, so the expected start is counted from there:
    // 4,801,000 - 4,800,000 leaves 1000 silent samples before frame 0.
    const int64_t offset = c.firstSample - origin;
    // The 2000 frames checked after the start are fewer than the clip's 3000, so the end of the
    // clip plays no part here.
    const std::vector<float> out = Mix(static_cast<int>(offset) + 2000);
    for (int64_t i = 0; i < offset; ++i)
        ASSERT_EQ(out[static_cast<size_t>(i)], 0.f) << "early at sample " << i;
    for (int64_t k = 0; k < 2000; ++k)
        ASSERT_FLOAT_EQ(out[static_cast<size_t>(offset + k)], clip->Sample(k, 0)) << "frame " << k;
}

// A time between two samples goes to the nearest one: 1000.4 samples after 100 s starts at
// 4,801,000 and 1000.6 at 4,801,001. With 512-frame buffers, 1536 is the first sample of the
// fourth buffer and 511 the last of the first. A time already past starts at the current clock,
// 4,800,000, with the clip's frame 0 rather than a second into it.
INSTANTIATE_TEST_SUITE_P(Schedules, ScheduledStart,
                         ::testing::Values(ScheduleCase{0, 96123.0 / kRate, 96123},
                                           ScheduleCase{0, 1536.0 / kRate, 1536},  // on a buffer boundary
                                           ScheduleCase{0, 511.0 / kRate, 511},    // last sample of a buffer
                                           ScheduleCase{100.0, 100.0 + 1000.4 / kRate, 4'801'000},
                                           ScheduleCase{100.0, 100.0 + 1000.6 / kRate, 4'801'001},
                                           ScheduleCase{100.0, 99.0, 4'800'000}));  // in the past: at once

TEST_F(AudioDeviceTest, PausedSourceResumesWhereItStopped) {
    AudioClipPtr clip = Ramp(5000);
    AudioSource& s = NewSource(clip);
    s.Play();
    Mix(1000);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    // The device's clock runs on for these 777 frames while the source's own position stays at
    // 1000, which is why the output after UnPause is compared from frame 1000.
    for (float v : Mix(777)) ASSERT_EQ(v, 0.f);
    EXPECT_DOUBLE_EQ(s.time(), 1000.0 / kRate);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    const std::vector<float> out = Mix(10);
    for (int k = 0; k < 10; ++k) EXPECT_FLOAT_EQ(out[static_cast<size_t>(k)], clip->Sample(1000 + k, 0));
}

TEST_F(AudioDeviceTest, LoopingClipWrapsWithoutGap) {
    AudioClipPtr clip = Ramp(100);
    AudioSource& s = NewSource(clip);
    s.SetLoop(true);
    s.Play();
    // Buffers that do not divide the clip: wraps fall inside buffers and on their edges.
    for (int buffer : {37, 100, 512}) {
        // The loop position carries over from one buffer size to the next, so the expected frame
        // is worked out from where the source stands now.
        const auto start = static_cast<int64_t>(s.time() * kRate + 0.5);
        // With 37-frame buffers the first wrap comes 26 frames into the third buffer (100 - 74),
        // with 100 it falls on each buffer's edge, and a 512-frame buffer holds several wraps.
        const std::vector<float> out = Mix(1000, buffer);
        for (int i = 0; i < 1000; ++i)
            ASSERT_FLOAT_EQ(out[static_cast<size_t>(i)], clip->Sample((start + i) % 100, 0))
                << "buffer " << buffer << " sample " << i;
        EXPECT_TRUE(s.isPlaying());
    }
}

TEST_F(AudioDeviceTest, OneShotEndsAfterExactlyItsLength) {
    AudioSource& s = NewSource(Ramp(100));
    s.Play();
    // Stopping one frame short and then mixing that single frame pins the end to the sample: the
    // source still plays after 99 of 100 frames and has ended after the hundredth, with its
    // position back at 0.
    Mix(99);
    EXPECT_TRUE(s.isPlaying());
    Mix(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0);
    for (float v : Mix(100)) ASSERT_EQ(v, 0.f);
    s.Play();
    EXPECT_FLOAT_EQ(Mix(1)[0], s.clip()->Sample(0, 0)) << "plays again from the start";
}

TEST_F(AudioDeviceTest, MutedSourcePlaysOnSilently) {
    AudioClipPtr clip = Ramp(2000);
    AudioSource& s = NewSource(clip);
    s.Play();
    Mix(100);
    s.SetMute(true);
    for (float v : Mix(500)) ASSERT_EQ(v, 0.f);
    EXPECT_TRUE(s.isPlaying());
    s.SetMute(false);
    // The position advances under mute: 100 frames heard and 500 muted make the next one frame
    // 600.
    EXPECT_FLOAT_EQ(Mix(1)[0], clip->Sample(600, 0));
}

TEST_F(AudioDeviceTest, StopRewindsAndANewClipStops) {
    AudioClipPtr clip = Ramp(2000);
    AudioSource& s = NewSource(clip);
    s.Play();
    Mix(300);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0);
    for (float v : Mix(50)) ASSERT_EQ(v, 0.f);
    s.Play();
    Mix(300);
    // Changing the clip on a playing source stops it, and the new clip stays silent until Play is
    // called.
    s.SetClip(Ramp(10));
    EXPECT_FALSE(s.isPlaying());
    for (float v : Mix(50)) ASSERT_EQ(v, 0.f);
}

TEST_F(AudioDeviceTest, MixesChannelsVolumesAndClampsTheSum) {
    struct Case {
        float monoValue, monoVolume, stereoLeft, stereoRight, stereoVolume;
        float left, right;
    };
    for (const Case& c :
         {Case{0.5f, 1.f, 0.f, 0.f, 1.f, 0.5f, 0.5f},  // mono goes to both sides
          Case{0.f, 1.f, 0.25f, -0.5f, 1.f, 0.25f, -0.5f}, Case{0.4f, 0.5f, 0.2f, 0.2f, 0.5f, 0.3f, 0.3f},
          Case{0.9f, 1.f, 0.9f, -0.9f, 1.f, 1.f, 0.f},  // clamped, never wrapped
          Case{-0.9f, 1.f, -0.9f, -0.9f, 1.f, -1.f, -1.f}}) {
        AudioSource& mono = NewSource(Constant(64, c.monoValue), c.monoVolume);
        AudioSource& stereo = NewSource(Constant(64, c.stereoLeft, 2, c.stereoRight), c.stereoVolume);
        mono.Play();
        stereo.Play();
        std::vector<float> out(2);
        ASSERT_TRUE(device->Render(out.data(), 1));
        EXPECT_FLOAT_EQ(out[0], c.left);
        EXPECT_FLOAT_EQ(out[1], c.right);
        // Only one of the 64 frames has been mixed and the sources stay in the scene, so without
        // stopping them they would add to the next case's sum.
        mono.Stop();
        stereo.Stop();
    }
}

// 16-bit clips (what the game's own sounds are kept as) mix at their values: mono to both sides, stereo
// frame by frame, scaled by the volume, across the buffers' edges.
TEST_F(AudioDeviceTest, SixteenBitClipsMixAtTheirValues) {
    const std::vector<int16_t> values{0, 1, -1, 16384, -16384, 32767, -32767, -32768, 12345, -777, 3};
    const size_t n = values.size();
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        std::vector<int16_t> samples;
        for (size_t i = 0; i < n; ++i) {
            samples.push_back(values[i]);
            // The right channel is the same list shifted by four places, so swapped or repeated
            // channels would give wrong values.
            if (channels == 2) samples.push_back(values[(i + 4) % n]);
        }
        const AudioClipPtr clip = engine::MakeAudioClip("pcm16", channels, std::move(samples));
        ASSERT_EQ(clip->frames(), static_cast<int64_t>(n));
        AudioSource& s = NewSource(clip, 0.5f);
        s.Play();
        std::vector<float> out(2 * n);
        // Eleven frames are rendered in blocks of 4, 4 and 3, each written right after the last.
        // The output offset is doubled because a frame is two floats.
        for (size_t done = 0; done < n; done += 4)
            ASSERT_TRUE(
                device->Render(out.data() + 2 * done, static_cast<int>(std::min<size_t>(4, n - done))));
        for (size_t i = 0; i < n; ++i) {
            const double right = values[channels == 2 ? (i + 4) % n : i];
            // Full scale is 32767, so -32768 at half volume gives slightly below -0.5. That sum is
            // well inside the range, so the clamp does not touch it.
            EXPECT_FLOAT_EQ(out[2 * i], static_cast<float>(values[i] / 32767.0 * 0.5)) << "frame " << i;
            EXPECT_FLOAT_EQ(out[2 * i + 1], static_cast<float>(right / 32767.0 * 0.5)) << "frame " << i;
        }
        // Both passes share one scene, so the mono source has to be finished before the stereo one
        // is mixed.
        EXPECT_FALSE(s.isPlaying()) << "ended with its last frame";
    }
}

// Halves round away from zero: 0.5 * 32767 = 16383.5 becomes 16384, and -0.5 becomes -16384. Input
// beyond the range is clamped first, so -7 gives -32767 and not -32768.
TEST(AudioClip, SixteenBitValuesRoundToTheNearestStepAndClamp) {
    struct Case {
        float in;
        int16_t out;
    };
    for (const Case& c : {Case{0.f, 0}, Case{1.f, 32767}, Case{-1.f, -32767}, Case{1.5f, 32767},
                          Case{-7.f, -32767}, Case{0.5f, 16384}, Case{-0.5f, -16384}, Case{0.4f / 32767, 0},
                          Case{0.6f / 32767, 1}, Case{-0.6f / 32767, -1}}) {
        EXPECT_EQ(engine::AudioClip::ToPcm16(c.in), c.out) << c.in;
        // Converting back may be off by at most half a step from the clamped input, which is the
        // limit of rounding to the nearest value.
        EXPECT_NEAR(engine::AudioClip::FromPcm16(c.out), std::clamp(c.in, -1.f, 1.f), 0.5 / 32767) << c.in;
    }
}

TEST_F(AudioDeviceTest, DestroyedSourceFallsSilent) {
    // A full second of sound, so the silence checked later cannot come from the clip running out.
    AudioSource& s = NewSource(Constant(48000, 0.5f));
    s.Play();
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.5f);
    engine::Destroy(s.gameObject());
    // Destruction is carried out by the frame, not by the Destroy call; `s` must not be used after
    // this.
    fx.Frames(1);
    for (float v : Mix(100)) ASSERT_EQ(v, 0.f);
}

TEST_F(AudioDeviceTest, FramesMixInStepAndLogEveryStart) {
    AudioSource& a = NewSource(Ramp(kRate / 2, "half"));
    AudioSource& b = NewSource(Ramp(kRate, "whole"));
    // Two frames first, so that the logged start has a clock of its own, 2/30 s, to be checked
    // against.
    fx.Frames(2);
    a.Play();
    const int64_t frame = fx.eng().time.frameCount();
    fx.Frames(3);
    // Scheduled at 5/30 + 0.25 s, which is 12.5 frames on the clock, so this clip begins in the
    // middle of a frame.
    b.PlayScheduled(device->dspTime() + 0.25);
    fx.Frames(10);
    ASSERT_EQ(device->startLog().size(), 2u);
    const AudioDevice::Start& first = device->startLog()[0];
    EXPECT_EQ(first.frame, frame);
    EXPECT_EQ(first.clip->name(), "half");
    EXPECT_EQ(first.source, &a);
    // A plain Play has no scheduled time and is logged with -1.
    EXPECT_EQ(first.scheduledAt, -1);
    EXPECT_DOUBLE_EQ(first.dspTime, 2.0 / 30);
    const AudioDevice::Start& second = device->startLog()[1];
    // The log keeps the frame in which PlayScheduled was called, three after the first start, not
    // the later frame in which the clip is first heard.
    EXPECT_EQ(second.frame, frame + 3);
    EXPECT_EQ(second.clip->name(), "whole");
    EXPECT_DOUBLE_EQ(second.scheduledAt, 5.0 / 30 + 0.25);

    // A frame of 1/30 s is 1600 samples: the half-second clip started after frame 2 ends with frame 17.
    EXPECT_DOUBLE_EQ(device->dspTime(), 15.0 / 30);
    EXPECT_TRUE(a.isPlaying());
    fx.Frames(1);
    EXPECT_DOUBLE_EQ(device->dspTime(), 16.0 / 30);
    EXPECT_TRUE(a.isPlaying());
    fx.Frames(1);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_GT(device->lastFramePeak(), 0.f) << "the other clip still sounds";
    device->ClearStartLog();
    EXPECT_TRUE(device->startLog().empty());
}

TEST_F(AudioDeviceTest, ClockMovesOnlyHeadless) {
    EXPECT_TRUE(device->SetClock(12.5));
    EXPECT_DOUBLE_EQ(device->dspTime(), 12.5);
    // The static clock reads the current device's time.
    EXPECT_DOUBLE_EQ(AudioDevice::Now(), 12.5);
}

// SDL's dummy driver stands in for a sound card: the mix runs on SDL's audio thread.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not set before, so it is removed again instead
        // of being left as an empty string.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AudioDeviceOutput, MixesOnTheSoundCardThread) {
    // Declared first so that it is destroyed last: the variable is set before the device opens and
    // restored only after the device is gone.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    EngineFixture fx;
    auto device = AudioDevice::Create(fx.app);
    ASSERT_TRUE(device->hasOutput());
    EXPECT_FALSE(device->headless());
    std::vector<float> out(2);
    EXPECT_FALSE(device->Render(out.data(), 1)) << "the callback owns the mix";

    auto& s = fx.scene().CreateObject("s").AddComponent<AudioSource>();
    s.SetClip(Ramp(kRate / 20));  // 50 ms
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    // The dummy card plays in real time; give it up to three seconds.
    for (int i = 0; i < 300 && s.isPlaying(); ++i) {
        fx.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(s.isPlaying());
    EXPECT_GE(device->dspTime(), 0.05);
    // Many changes at once go through the ring while the card keeps playing.
    for (int i = 0; i < 10000; ++i) s.SetVolume(i % 2 ? 0.25f : 0.75f);
    EXPECT_FLOAT_EQ(s.volume(), 0.25f);
    EXPECT_TRUE(device->startLog().empty()) << "only headless runs keep a log";
}

TEST(AudioDeviceOutput, NoSoundCardMeansSilenceOnTheFrameClock) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    EngineFixture fx;
    auto device = AudioDevice::Create(fx.app);
    EXPECT_FALSE(device->hasOutput());
    // A device without a card is still not a headless one, so it refuses to have its clock set
    // although its time comes from the frames.
    EXPECT_FALSE(device->SetClock(5)) << "the clock is the card's, even while it is missing";
    auto& s = fx.scene().CreateObject("s").AddComponent<AudioSource>();
    // 4800 samples at 1600 a frame, so the source ends with the third frame, at 0.1 s.
    s.SetClip(Ramp(kRate / 10));  // three frames
    s.Play();
    fx.Frames(2);
    EXPECT_TRUE(s.isPlaying());
    fx.Frames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_DOUBLE_EQ(device->dspTime(), 0.1);
}

}  // namespace
