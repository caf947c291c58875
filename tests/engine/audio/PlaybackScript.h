#pragma once
// Plays one clip through a headless device by a fixed list of steps and keeps every mixed sample, so
// two clips that should sound the same can be compared bit for bit however they are played.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"

namespace playback {

struct Step {
    enum class Do { Play, Loop, Unloop, Pause, UnPause, Mute, Unmute, Volume, Stop, OtherClipAndBack };
    Do action;
    int framesAfter;  // mixed once the action is done
};

// A first start, a run over the loop point, pauses, a mute (the mix skips the clip meanwhile), replays
// from the start, a stop and a clip swapped out and back, in buffers that do not divide anything.
inline std::vector<Step> AllTheWays(int clipFrames) {
    using D = Step::Do;
    return {{D::Loop, 0},
            {D::Play, clipFrames / 3},
            {D::Pause, 700},
            {D::UnPause, clipFrames},
            {D::Mute, 1234},
            {D::Unmute, 2000},
            {D::Volume, 900},
            {D::Play, 600},
            {D::Pause, 10},
            {D::Play, 333},
            {D::Unloop, clipFrames},
            {D::Play, 5000},
            {D::Stop, 100},
            {D::Loop, 0},
            {D::Play, 3000},
            {D::OtherClipAndBack, 50},
            {D::Play, clipFrames + 4321}};
}

inline std::vector<float> Run(const engine::AudioClipPtr& clip, const std::vector<Step>& steps,
                              int buffer = 441) {
    EngineFixture fx;
    std::unique_ptr<engine::AudioDevice> device = engine::AudioDevice::CreateHeadless(fx.app);
    auto& s = fx.scene().CreateObject("source").AddComponent<engine::AudioSource>();
    s.SetClip(clip);
    const engine::AudioClipPtr other = engine::MakeAudioClip("other", 1, std::vector<float>(10, 0.25f));
    std::vector<float> mixed;
    std::vector<float> out(static_cast<size_t>(buffer) * 2);
    for (const Step& step : steps) {
        using D = Step::Do;
        switch (step.action) {
            case D::Play:
                s.Play();
                break;
            case D::Loop:
                s.SetLoop(true);
                break;
            case D::Unloop:
                s.SetLoop(false);
                break;
            case D::Pause:
                s.Pause();
                break;
            case D::UnPause:
                s.UnPause();
                break;
            case D::Mute:
                s.SetMute(true);
                break;
            case D::Unmute:
                s.SetMute(false);
                break;
            case D::Volume:
                s.SetVolume(0.37f);
                break;
            case D::Stop:
                s.Stop();
                break;
            case D::OtherClipAndBack:
                s.SetClip(other);
                s.Play();
                s.SetClip(clip);
                break;
        }
        for (int left = step.framesAfter; left > 0;) {
            const int n = std::min(left, buffer);
            device->Render(out.data(), n);
            mixed.insert(mixed.end(), out.begin(), out.begin() + 2 * n);
            left -= n;
        }
    }
    return mixed;
}

}  // namespace playback
