#pragma once
// The sound service: two music sources, one looping-effect source and a pool of six one-shot sources.
// It outlives every scene, so the music runs on unbroken across screens.
#include <array>
#include <cstdint>
#include <vector>

#include "core/services/SingletonService.h"
#include "core/sound/SoundTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

class SoundVolume {
  public:
    float BGM = 0.5f;
    float SE = 0.5f;
    bool Mute = false;
    void Init() {
        BGM = 0.5f;
        SE = 0.5f;
        Mute = false;
    }
};

class SoundManager : public SingletonService<SoundManager> {
  public:
    static constexpr const char* kServiceName = "SoundManager";

    SoundVolume volume;
    engine::AudioSource* BGMLoopsource = nullptr;
    engine::AudioSource* BGMIntrosource = nullptr;
    std::array<engine::AudioSource*, 6> SEsources{};
    engine::AudioSource* SELoopsource = nullptr;
    std::vector<engine::AudioClipPtr> BGM;        // by EN_BGM_KIND
    std::vector<engine::AudioClipPtr> SE_System;  // by EN_SE_SYSTEM
    float gChgSEVol = 0.5f;
    float gChgBGMVol = 0.5f;
    bool gboChgVolume = false;
    float OriSEVol = 0.5f;
    bool LoopAudioStopFlg = false;
    int32_t LoopAudioStopCt = 0;
    EN_BGM_KIND NowPlayBGM = BGM_MAIN;

    void Awake() override;
    void Update() override;

    void PlaySE(EN_SE_SYSTEM se_kind, bool douji_non_flg);
    void AudioSEPlay(int index, bool douji_non_flg);
    // One of the party effects, through the same pool of sources as the game's effects.
    void PlayPartySE(EN_SE_PARTY se_kind);
    void PlaySE_Loop(EN_SE_SYSTEM se_no);
    void StopSE_Loop();
    void PlayBGM(EN_BGM_KIND bgm_no);
    void PlayBGM(int index);
    void PlayBGM_NON_LOOP(EN_BGM_KIND bgm_no);
    void PlayBGM_NON_LOOP(int index);
    void PlayBGMIntroLoop(int introPart, int loopPart);
    void StopBGM();
    void PauseBGM();
    void UnPauseBGM();
    EN_BGM_KIND GetPlayBGM() const { return NowPlayBGM; }
    void BGMFadeOut(float tf);
    void BGMFadeIn(float tf);
    void SoundMute(bool bo);
    void BGMVolumeChange(float vol);
    void SEVolumeChange(float vol);

  private:
    // False on a duplicate that has destroyed itself before making its sources.
    bool HasSources() const;
    void FadeBGMTo(float end, float seconds);
};
