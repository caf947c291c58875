// The sound service in a headless engine, checked through the device's start log and the sources.
#include "core/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/Scene.h"

namespace {

// Drives a real SoundManager by hand-counted frames and compares where its audio sources stand
// afterwards. The fixture opens a scene holding the service, and tests then call the service,
// advance time with Frames, and read source state, the service's own fields or the log of starts.
// Time moves only when frames run, and 30 frames make one second, so play positions can be
// compared as exact numbers. Sources are checked in one fixed order, music loop, music intro,
// effect loop and then the effect pool, and several expected lists are indexed by it.
constexpr int kRate = engine::AudioClip::kSampleRate;

// A mono clip of constant level 0.25. Adding 0.5 before the cast rounds to the nearest sample, so
// 0.5 s gives exactly 24000 samples at 48000 per second, and frame counts against its length come
// out whole.
engine::AudioClipPtr Tone(const std::string& name, double seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate + 0.5), 0.25f);
    return engine::MakeAudioClip(name, 1, std::move(s));
}

class SoundManagerTest : public ::testing::Test {
  protected:
    // Declaration order matters here: the app is built on the platform and the device on the app,
    // and they are destroyed in the reverse order.
    engine::HeadlessPlatform platform{{640, 1136}, ::testing::TempDir()};
    engine::App app{platform};
    std::unique_ptr<engine::AudioDevice> device = engine::AudioDevice::CreateHeadless(app);
    SoundManager* sm = nullptr;

    void SetUp() override { Open("T"); }

    // Registers a scene that creates a service, loads it at once and points sm at the current
    // instance. After a second call sm is still the first service, because the newcomer removes
    // itself. A failed assertion here leaves only this function, not the test that called it.
    void Open(const std::string& scene, std::function<void(SoundManager&)> configure = {}) {
        // The callback is captured by copy because the registered scene builder outlives this
        // call.
        app.engine().scenes.Register(scene, [configure](engine::Scene& s) {
            // The batch holds back the new component's set-up until EndBatch, so values written by
            // configure are in place when set-up reads them.
            s.BeginBatch();
            auto& svc = s.CreateObject("Sound").AddComponent<SoundManager>();
            if (configure) configure(svc);
            s.EndBatch();
        });
        app.engine().scenes.LoadSceneNow(scene);
        sm = SoundManager::Instance();
        ASSERT_NE(sm, nullptr);
    }
    // Each headless frame is 1/30 s, or 1600 samples at 48000 per second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame(engine::App::kHeadlessFrameTicks);
    }
    // Counts starts by clip name over the whole life of the device. A loop that wraps round adds
    // no entry, so a count of 1 also proves that nothing restarted.
    int Starts(const std::string& clip) const {
        int n = 0;
        for (const auto& s : device->startLog()) n += s.clip->name() == clip;
        return n;
    }
    // Keep this order: the expected loop flags and volumes in the tests are matched to it by
    // index.
    std::vector<engine::AudioSource*> AllSources() const {
        std::vector<engine::AudioSource*> all{sm->BGMLoopsource, sm->BGMIntrosource, sm->SELoopsource};
        all.insert(all.end(), sm->SEsources.begin(), sm->SEsources.end());
        return all;
    }
};

TEST_F(SoundManagerTest, SetsUpNineSourcesThatSurviveSceneChanges) {
    std::vector<engine::AudioSource*> onObject;
    // Walks the components as they were added, so comparing this list with AllSources checks the
    // order as well as the number.
    for (const auto& c : sm->gameObject().components())
        if (auto* s = dynamic_cast<engine::AudioSource*>(c.get())) onObject.push_back(s);
    EXPECT_EQ(onObject, AllSources()) << "added in the order loop, intro, looping effect, pool";
    const std::vector<bool> loops{true, false, true, false, false, false, false, false, false};
    for (size_t i = 0; i < onObject.size(); ++i) {
        EXPECT_EQ(onObject[i]->loop(), loops[i]) << i;
        EXPECT_FLOAT_EQ(onObject[i]->volume(), 0.5f) << i;
        EXPECT_FALSE(onObject[i]->mute()) << i;
    }
    EXPECT_FLOAT_EQ(sm->OriSEVol, 0.5f);
    EXPECT_EQ(sm->BGM.size(), 1u);
    EXPECT_EQ(sm->SE_System.size(), static_cast<size_t>(kSeCount));
    EXPECT_EQ(&sm->gameObject().scene(), &app.engine().scenes.persistent());

    sm->PlayBGM(BGM_MAIN);
    Frames(30);
    SoundManager* first = sm;
    // Loading runs no frames, so the music has had 30 before and 30 after, which is the 2.0 s
    // expected below.
    Open("Next");  // brings a second service, which must remove itself
    Frames(30);
    EXPECT_EQ(sm, first);
    size_t services = 0;
    // The surviving service lives in the persistent scene and a leftover one would be in the
    // active scene, so both are searched.
    for (engine::Scene* scene : {&app.engine().scenes.active(), &app.engine().scenes.persistent()})
        services += scene->FindObjectsOfType<SoundManager>().size();
    EXPECT_EQ(services, 1u);
    EXPECT_EQ(Starts("BGM_MAIN"), 1);
    EXPECT_DOUBLE_EQ(sm->BGMLoopsource->time(), 2.0) << "the music ran on through the change";
}

// A scene may store its own values in the record; set-up applies the volumes, not the mute flag.
class SoundManagerStoredValues : public SoundManagerTest {
  protected:
    // Replaces the base SetUp instead of calling it. If scene T were opened first, its service
    // would survive and the one with these stored values would remove itself.
    void SetUp() override {
        Open("Stored", [](SoundManager& svc) {
            svc.volume.Mute = true;
            svc.volume.SE = 0.3f;
            svc.volume.BGM = 0.7f;
        });
    }
};

TEST_F(SoundManagerStoredValues, VolumesAppliedMuteNot) {
    EXPECT_TRUE(sm->volume.Mute);
    for (engine::AudioSource* s : AllSources()) EXPECT_FALSE(s->mute());
    EXPECT_FLOAT_EQ(sm->BGMIntrosource->volume(), 0.7f);
    EXPECT_FLOAT_EQ(sm->SEsources[5]->volume(), 0.3f);
    EXPECT_FLOAT_EQ(sm->OriSEVol, 0.3f);
}

TEST_F(SoundManagerTest, SevenEffectsInOneFrameSixPlay) {
    // The pool has six sources, so the seventh request finds none free and is dropped without a
    // log entry.
    for (int i = 0; i < 7; ++i) sm->PlaySE(SE_PIKO_OK, false);
    ASSERT_EQ(device->startLog().size(), 6u);
    for (const auto& s : device->startLog()) EXPECT_EQ(s.frame, device->startLog()[0].frame);
    for (engine::AudioSource* s : sm->SEsources) EXPECT_TRUE(s->isPlaying());
    // The busy pool cuts nothing off: the first effect plays on.
    Frames(2);
    // The direct call is dropped by a full pool too. The first source stands at 2/30 s, so it was
    // neither restarted nor replaced.
    sm->AudioSEPlay(SE_RISULT, false);
    EXPECT_EQ(device->startLog().size(), 6u);
    EXPECT_DOUBLE_EQ(sm->SEsources[0]->time(), 2.0 / 30);
    // Once one has finished, its source takes the next effect.
    Frames(10);
    sm->PlaySE(SE_RISULT, false);
    ASSERT_EQ(device->startLog().size(), 7u);
    EXPECT_EQ(device->startLog().back().source, sm->SEsources[0]);
    EXPECT_EQ(sm->SEsources[0]->clip(), sm->SE_System[SE_RISULT]);
}

TEST_F(SoundManagerTest, SameEffectOnSeveralSourcesAtOnce) {
    sm->PlaySE(SE_COUNT, false);
    // One frame is too short for the effect to end, so the second request has to take the next
    // source.
    Frames(1);
    sm->PlaySE(SE_COUNT, false);
    EXPECT_EQ(Starts("SE_COUNT"), 2);
    EXPECT_TRUE(sm->SEsources[0]->isPlaying());
    EXPECT_TRUE(sm->SEsources[1]->isPlaying());
    EXPECT_EQ(sm->SEsources[0]->clip(), sm->SEsources[1]->clip());
}

struct RequestCase {
    const char* name;
    std::function<void(SoundManager&)> meanwhile;
    // One second has played when the request is made. A muted track runs on to 2.0, while a paused
    // one stays at 1.0 because asking for the same track does not resume it.
    double expectedTime;  // music position after 30 frames, the request, 30 more frames
};

class PlayBGMAgain : public SoundManagerTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(PlayBGMAgain, DoesNotRestartTheTrack) {
    sm->PlayBGM(BGM_MAIN);
    Frames(30);
    GetParam().meanwhile(*sm);
    sm->PlayBGM(BGM_MAIN);
    Frames(30);
    EXPECT_EQ(Starts("BGM_MAIN"), 1);
    EXPECT_EQ(sm->GetPlayBGM(), BGM_MAIN);
    EXPECT_DOUBLE_EQ(sm->BGMLoopsource->time(), GetParam().expectedTime);
}

INSTANTIATE_TEST_SUITE_P(States, PlayBGMAgain,
                         ::testing::Values(RequestCase{"Playing", [](SoundManager&) {}, 2.0},
                                           RequestCase{"Muted", [](SoundManager& s) { s.SoundMute(true); },
                                                       2.0},
                                           RequestCase{"Paused", [](SoundManager& s) { s.PauseBGM(); }, 1.0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SoundManagerTest, UnmutedAfterTenSecondsTheMusicIsTenSecondsOn) {
    sm->PlayBGM(BGM_MAIN);
    sm->PlaySE_Loop(SE_SPEED_TAP);
    Frames(30);
    EXPECT_GT(device->lastFramePeak(), 0.f);
    sm->SoundMute(true);
    EXPECT_TRUE(sm->volume.Mute);
    for (engine::AudioSource* s : AllSources()) EXPECT_TRUE(s->mute());
    sm->PlaySE(SE_PIKO_OK, false);  // starts, silently
    // Muting silences the sources without stopping them: 30 + 300 frames put the music at 11.0 s.
    Frames(300);
    EXPECT_EQ(device->lastFramePeak(), 0.f);
    EXPECT_TRUE(sm->BGMLoopsource->isPlaying());
    sm->SoundMute(false);
    for (engine::AudioSource* s : AllSources()) EXPECT_FALSE(s->mute());
    EXPECT_DOUBLE_EQ(sm->BGMLoopsource->time(), 11.0);
    // The peak belongs to the last mixed frame, so a frame must run before the unmuting can be
    // heard.
    Frames(1);
    EXPECT_GT(device->lastFramePeak(), 0.f);
    EXPECT_EQ(Starts("BGM_MAIN"), 1);
}

TEST_F(SoundManagerTest, StopSELoopFadesOverFiveFrames) {
    sm->PlaySE_Loop(SE_SPEED_TAP);
    Frames(3);
    sm->StopSE_Loop();
    EXPECT_TRUE(sm->LoopAudioStopFlg);
    EXPECT_EQ(sm->LoopAudioStopCt, 5);
    // Each of the first four frames halves the volume, from 0.5 to 0.25, 0.125, 0.0625 and
    // 0.03125. The fifth stops the source without halving again, which is why 0.03125 remains.
    for (float fraction : {0.5f, 0.25f, 0.125f, 0.0625f}) {
        Frames(1);
        EXPECT_FLOAT_EQ(sm->SELoopsource->volume(), 0.5f * fraction);
        EXPECT_TRUE(sm->SELoopsource->isPlaying());
    }
    Frames(1);
    EXPECT_FALSE(sm->SELoopsource->isPlaying());
    EXPECT_FALSE(sm->LoopAudioStopFlg);
    EXPECT_EQ(sm->LoopAudioStopCt, 0);
    Frames(3);
    EXPECT_FLOAT_EQ(sm->SELoopsource->volume(), 0.5f * 0.0625f) << "stays down until the next loop";

    sm->PlaySE_Loop(SE_COUNT);
    EXPECT_FLOAT_EQ(sm->SELoopsource->volume(), 0.5f);
    EXPECT_EQ(sm->SELoopsource->clip(), sm->SE_System[SE_COUNT]);
    EXPECT_TRUE(sm->SELoopsource->isPlaying());
}

TEST_F(SoundManagerTest, SecondLoopLeavesTheRunningOneAlone) {
    sm->PlaySE_Loop(SE_SPEED_TAP);
    Frames(20);  // longer than the effect: it has wrapped
    // Changes the running loop's volume so that the refused request can be seen not to put it back
    // to 0.5, as well as not to swap the clip or log a start.
    sm->SEVolumeChange(0.2f);
    sm->PlaySE_Loop(SE_COUNT_START);
    EXPECT_EQ(sm->SELoopsource->clip(), sm->SE_System[SE_SPEED_TAP]);
    EXPECT_FLOAT_EQ(sm->SELoopsource->volume(), 0.2f);
    EXPECT_EQ(Starts("SE_SPEED_TAP"), 1);
    EXPECT_EQ(Starts("SE_COUNT_START"), 0);
    EXPECT_TRUE(sm->SELoopsource->isPlaying());
}

TEST_F(SoundManagerTest, IntroThenLoopIsScheduledOnTheAudioClock) {
    // Replaces the service's track list, so 0 and 1 below index these two clips.
    sm->BGM = {Tone("intro", 2.0), Tone("loop", 4.0)};
    ASSERT_TRUE(device->SetClock(100.0));
    app.engine().time.timeScale = 0;  // game time has no say
    sm->PlayBGMIntroLoop(0, 1);
    EXPECT_EQ(sm->BGMIntrosource->scheduledTime(), 100.0);
    // The loop is due 0.007 s before the intro ends: 100 + 2 less 0.007 held as a float, which
    // gives the trailing digits. Times 48000 this rounds to sample 4 895 664.
    EXPECT_EQ(sm->BGMLoopsource->scheduledTime(), 101.99299999978393);
    EXPECT_EQ(sm->BGMIntrosource->clip(), sm->BGM[0]);
    EXPECT_EQ(sm->BGMLoopsource->clip(), sm->BGM[1]);

    // The loop's first sample is 101.993 s on the audio clock (sample 4 895 664).
    Frames(61);  // the clock is at 4 897 600
    // The intro ends at sample 4 896 000, which is frame 60; the extra frame takes the clock past
    // it. The loop is then 4 897 600 - 4 895 664 = 1936 samples in.
    EXPECT_FALSE(sm->BGMIntrosource->isPlaying());
    EXPECT_TRUE(sm->BGMLoopsource->isPlaying());
    EXPECT_DOUBLE_EQ(sm->BGMLoopsource->time(), 1936.0 / kRate);

    sm->PlayBGMIntroLoop(0, 1);  // the same pair: left alone
    EXPECT_EQ(device->startLog().size(), 2u);
    EXPECT_DOUBLE_EQ(sm->BGMLoopsource->time(), 1936.0 / kRate);
}

TEST_F(SoundManagerTest, IndicesOutsideTheListsAreIgnored) {
    // The service has one track, so index 1 is just past the end. The intro and loop pairs have
    // one good index each, and even then neither source may start.
    const std::vector<std::function<void(SoundManager&)>> calls{
        [](SoundManager& s) { s.AudioSEPlay(-1, false); },
        [](SoundManager& s) { s.AudioSEPlay(kSeCount, false); },
        [](SoundManager& s) { s.PlaySE(static_cast<EN_SE_SYSTEM>(kSeCount), false); },
        [](SoundManager& s) { s.PlaySE_Loop(static_cast<EN_SE_SYSTEM>(-1)); },
        [](SoundManager& s) { s.PlayBGM(1); },
        [](SoundManager& s) { s.PlayBGM(-1); },
        [](SoundManager& s) { s.PlayBGM_NON_LOOP(1); },
        [](SoundManager& s) { s.PlayBGMIntroLoop(0, 1); },
        [](SoundManager& s) { s.PlayBGMIntroLoop(-1, 0); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        calls[i](*sm);
        // Runs a frame so that a start put off until the next update would show too. The log is
        // never cleared, so one stray start also fails the calls after it.
        Frames(1);
        EXPECT_TRUE(device->startLog().empty()) << "call " << i;
        for (engine::AudioSource* s : AllSources()) EXPECT_FALSE(s->isPlaying()) << "call " << i;
    }
}

TEST_F(SoundManagerTest, PendingVolumeChangeWaitsForTheNextUpdate) {
    sm->gChgBGMVol = 0.2f;
    sm->gChgSEVol = 0.8f;
    // The two values wait in their fields until an update sees this flag, applies them and clears
    // it.
    sm->gboChgVolume = true;
    EXPECT_FLOAT_EQ(sm->BGMLoopsource->volume(), 0.5f);
    Frames(1);
    EXPECT_FALSE(sm->gboChgVolume);
    EXPECT_FLOAT_EQ(sm->volume.BGM, 0.2f);
    EXPECT_FLOAT_EQ(sm->volume.SE, 0.8f);
    EXPECT_FLOAT_EQ(sm->OriSEVol, 0.8f);
    std::vector<float> expected{0.2f, 0.2f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f};
    std::vector<engine::AudioSource*> all = AllSources();
    for (size_t i = 0; i < all.size(); ++i) EXPECT_FLOAT_EQ(all[i]->volume(), expected[i]) << i;
    sm->PlaySE(SE_COUNT, false);
    EXPECT_FLOAT_EQ(sm->SEsources[0]->volume(), 0.8f);
}

TEST_F(SoundManagerTest, StopBGMTakesTheClipOnlyFromAPlayingSource) {
    sm->PlayBGM(BGM_MAIN);
    Frames(15);
    sm->PauseBGM();
    // Stopping does nothing to a paused source, so the clip stays and unpausing goes on from 15
    // frames, 0.5 s.
    sm->StopBGM();
    EXPECT_EQ(sm->BGMLoopsource->clip(), sm->BGM[BGM_MAIN]) << "paused: kept";
    sm->UnPauseBGM();
    EXPECT_TRUE(sm->BGMLoopsource->isPlaying());
    EXPECT_DOUBLE_EQ(sm->BGMLoopsource->time(), 0.5);
    sm->StopBGM();
    EXPECT_FALSE(sm->BGMLoopsource->isPlaying());
    EXPECT_EQ(sm->BGMLoopsource->clip(), nullptr);
    // The stop above cleared the clip, so this request is not taken for a track already on and
    // makes a second start.
    sm->PlayBGM(BGM_MAIN);
    EXPECT_EQ(Starts("BGM_MAIN"), 2) << "a stopped track starts again";
}

TEST_F(SoundManagerTest, NonLoopingTrackPlaysOnceOnTheIntroSource) {
    sm->BGM = {Tone("jingle", 0.5)};
    // Marks the track as the current one beforehand, to show that the one-shot call still plays
    // it.
    sm->NowPlayBGM = BGM_MAIN;
    sm->PlayBGM_NON_LOOP(BGM_MAIN);
    EXPECT_FALSE(sm->BGMLoopsource->isPlaying());
    EXPECT_TRUE(sm->BGMIntrosource->isPlaying());
    // The jingle lasts 0.5 s, exactly 15 frames, so it still sounds after 14 and has ended after
    // one more.
    Frames(14);
    EXPECT_TRUE(sm->BGMIntrosource->isPlaying());
    Frames(1);
    EXPECT_FALSE(sm->BGMIntrosource->isPlaying());
    EXPECT_EQ(sm->BGMIntrosource->clip(), sm->BGM[0]) << "finished, not stopped";
}

TEST_F(SoundManagerTest, FadesMoveTheLoopSourceOnly) {
    sm->PlayBGM(BGM_MAIN);
    sm->BGMFadeOut(1.0f);
    Frames(15);
    // Halfway through the one-second fade only the bounds are checked, so the test does not fix
    // the shape of the curve.
    EXPECT_GT(sm->volume.BGM, 0.f);
    EXPECT_LT(sm->volume.BGM, 0.5f);
    EXPECT_FLOAT_EQ(sm->BGMLoopsource->volume(), sm->volume.BGM);
    Frames(15);
    EXPECT_FLOAT_EQ(sm->volume.BGM, 0.f);
    EXPECT_FLOAT_EQ(sm->BGMLoopsource->volume(), 0.f);
    EXPECT_FLOAT_EQ(sm->BGMIntrosource->volume(), 0.5f);
    EXPECT_TRUE(sm->BGMLoopsource->isPlaying()) << "a fade does not stop the track";
    // The fade in takes 0.5 s, 15 frames, and brings the still playing track back to the 0.5 it
    // had before the fade out.
    sm->BGMFadeIn(0.5f);
    Frames(15);
    EXPECT_FLOAT_EQ(sm->volume.BGM, 0.5f);
    EXPECT_FLOAT_EQ(sm->BGMLoopsource->volume(), 0.5f);
}

}  // namespace
