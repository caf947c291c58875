// A source's play state without a device, and across a device appearing and going away.
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/audio/AudioDevice.h"

namespace {

using engine::AudioClipPtr;
using engine::AudioDevice;
using engine::AudioSource;

constexpr int kRate = engine::AudioClip::kSampleRate;
// Samples in one engine frame of 1/30 s, so clip lengths below can be given in whole frames.
constexpr int kFrameSamples = kRate / 30;

AudioClipPtr Ramp(int frames) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] = static_cast<float>(i + 1) / static_cast<float>(frames + 1);
    return engine::MakeAudioClip("ramp", 1, std::move(s));
}

class AudioSourceWithoutDevice : public ::testing::Test {
  protected:
    EngineFixture fx;
    // Initialised from `fx`, so it has to stay below it. The scene owns the source.
    AudioSource& source = fx.scene().CreateObject("s").AddComponent<AudioSource>();
};

TEST_F(AudioSourceWithoutDevice, PlaysOutItsLengthOnTheFrameClock) {
    ASSERT_EQ(fx.eng().audio, nullptr);
    // Ten frames of sound, a third of a second, so the source still plays after nine frames and
    // ends with the tenth.
    source.SetClip(Ramp(10 * kFrameSamples));
    EXPECT_FLOAT_EQ(source.ClipLength(), 1.f / 3);
    source.Play();
    fx.Frames(9);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 9.0 / 30);
    fx.Frames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceWithoutDevice, PausesLoopsAndWaitsForSchedules) {
    source.SetClip(Ramp(10 * kFrameSamples));
    source.SetLoop(true);
    source.Play();
    // Thirteen frames over a ten-frame loop leave the position at frame 3.
    fx.Frames(13);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 3.0 / 30) << "wrapped once";
    source.Pause();
    fx.Frames(20);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 3.0 / 30);
    source.UnPause();
    source.SetLoop(false);  // plays out from where it is
    // Play resumes at frame 3, so six more frames reach 9 of 10 and the seventh ends the clip, now
    // that it no longer loops.
    fx.Frames(6);
    EXPECT_TRUE(source.isPlaying());
    fx.Frames(1);
    EXPECT_FALSE(source.isPlaying());

    // The audio clock is the unscaled frame clock now, and game time scale does not touch it.
    fx.eng().time.timeScale = 0;
    // Half a second is 15 frames. After 14 the source is still waiting at position 0, yet counts
    // as playing; two more take it past the start and one frame into the clip.
    source.PlayScheduled(AudioDevice::Now() + 0.5);
    fx.Frames(14);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    fx.Frames(2);
    EXPECT_DOUBLE_EQ(source.time(), 1.0 / 30);
}

TEST_F(AudioSourceWithoutDevice, NothingToPlayWithoutAClip) {
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    // UnPause must not start a source that has no clip either.
    source.UnPause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.ClipLength(), 0.f);
}

TEST_F(AudioSourceWithoutDevice, CarriesItsPlaceOntoADeviceThatAppears) {
    AudioClipPtr clip = Ramp(kRate);
    source.SetClip(clip);
    source.SetVolume(0.5f);
    source.Play();
    fx.Frames(10);
    auto device = AudioDevice::CreateHeadless(fx.app);
    EXPECT_TRUE(source.isPlaying());
    source.SetMute(false);  // any call joins the device
    std::vector<float> out(2);
    ASSERT_TRUE(device->Render(out.data(), 1));
    // Ten frames without a device put the position at sample 16000, and the mix goes on from there
    // with the volume that was set before the device existed.
    EXPECT_FLOAT_EQ(out[0], 0.5f * clip->Sample(10 * kFrameSamples, 0));
}

TEST(AudioSourceDeviceGone, PlaysOnWithoutItFromTheSamePlace) {
    EngineFixture fx;
    auto device = AudioDevice::CreateHeadless(fx.app);
    auto& playing = fx.scene().CreateObject("a").AddComponent<AudioSource>();
    auto& paused = fx.scene().CreateObject("b").AddComponent<AudioSource>();
    for (AudioSource* s : {&playing, &paused}) {
        s->SetClip(Ramp(kRate));
        s->Play();
    }
    fx.Frames(6);
    paused.Pause();
    // Destroying the device hands the positions back: the playing source goes on from 6/30 s by
    // the frame clock, and the paused one stays paused there.
    device.reset();
    EXPECT_EQ(fx.eng().audio, nullptr);
    EXPECT_TRUE(playing.isPlaying());
    EXPECT_DOUBLE_EQ(playing.time(), 6.0 / 30);
    EXPECT_TRUE(paused.isPaused());
    fx.Frames(3);
    EXPECT_DOUBLE_EQ(playing.time(), 9.0 / 30);
    EXPECT_DOUBLE_EQ(paused.time(), 6.0 / 30);
    paused.UnPause();
    // The clip lasts 30 frames. The playing source has had 9 and runs out within these 23, while
    // the paused one gets from 6 to 29 and needs one more.
    fx.Frames(23);
    EXPECT_TRUE(paused.isPlaying());
    EXPECT_FALSE(playing.isPlaying());
    fx.Frames(1);
    EXPECT_FALSE(paused.isPlaying()) << "a second in all, with the pause left out";
}

TEST(AudioSourceDeviceGone, EngineTornDownBeforeTheDevice) {
    // Declared outside the block so that it outlives the engine. Its later Render must still
    // succeed, and give silence, with the scene and its source already destroyed.
    std::unique_ptr<AudioDevice> device;
    {
        EngineFixture fx;
        device = AudioDevice::CreateHeadless(fx.app);
        auto& s = fx.scene().CreateObject("a").AddComponent<AudioSource>();
        s.SetClip(Ramp(100));
        s.Play();
        fx.Frames(1);
    }
    std::vector<float> out(2);
    ASSERT_TRUE(device->Render(out.data(), 1));
    EXPECT_EQ(out[0], 0.f);
}

}  // namespace
