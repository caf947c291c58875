/*
 * Plays music and effects through audio sources that Awake adds to the service's own object. Most
 * calls act on the sources at once; Update handles what waits for a frame, namely the fade-out of
 * the looping effect and volume changes requested through public fields. The play methods check
 * HasSources and the clip index first, so a duplicate without sources or an index outside the list
 * makes no sound.
 */
#include "core/sound/SoundManager.h"

#include "art/sound/SoundBank.h"
#include "engine/audio/AudioDevice.h"
#include "engine/tween/Tween.h"

namespace {
template <class List>
bool InRange(const List& list, int index) {
    // An empty list rejects every index, so callers need no separate check.
    return index >= 0 && static_cast<size_t>(index) < list.size();
}
}  // namespace

void SoundManager::Awake() {
    if (!ClaimInstance()) return;
    // A scene that brings its own clips keeps them; otherwise the synthesized bank serves.
    const art::SoundBank& bank = art::SoundBank::Get();
    if (BGM.empty()) BGM = bank.Music();
    if (SE_System.empty()) SE_System = bank.Effects();

    engine::GameObject& obj = gameObject();
    BGMLoopsource = &obj.AddComponent<engine::AudioSource>();
    BGMLoopsource->SetLoop(true);
    BGMIntrosource = &obj.AddComponent<engine::AudioSource>();
    BGMIntrosource->SetLoop(false);
    SELoopsource = &obj.AddComponent<engine::AudioSource>();
    SELoopsource->SetLoop(true);
    for (auto& source : SEsources) {
        source = &obj.AddComponent<engine::AudioSource>();
        source->SetLoop(false);
    }
    // These come after the sources are made, so that the starting volumes reach them.
    BGMVolumeChange(volume.BGM);
    SEVolumeChange(volume.SE);
    LoopAudioStopFlg = false;
    LoopAudioStopCt = 0;
}

// Awake makes all the sources in one go, so one pointer answers for the rest.
bool SoundManager::HasSources() const { return BGMLoopsource != nullptr; }

void SoundManager::Update() {
    if (!HasSources()) return;
    if (LoopAudioStopFlg) {
        // Counts frames, not seconds. From StopSE_Loop's 5, four frames halve the volume (0.5 down
        // to 0.03125) and the fifth stops the source.
        --LoopAudioStopCt;
        // Also ends a fade whose count a scene left at 0 or below, which would otherwise halve forever.
        if (LoopAudioStopCt <= 0) {
            SELoopsource->Stop();
            LoopAudioStopFlg = false;
        } else {
            SELoopsource->SetVolume(SELoopsource->volume() * 0.5f);
        }
    }
    // A caller fills in both gChg volumes before raising this flag, since both are applied
    // together.
    if (gboChgVolume) {
        gboChgVolume = false;
        BGMVolumeChange(gChgBGMVol);
        SEVolumeChange(gChgSEVol);
    }
}

void SoundManager::PlaySE(EN_SE_SYSTEM se_kind, bool /*douji_non_flg*/) { AudioSEPlay(se_kind, false); }

void SoundManager::AudioSEPlay(int index, bool /*douji_non_flg*/) {
    if (!HasSources() || !InRange(SE_System, index)) return;
    for (engine::AudioSource* source : SEsources) {
        // The first idle source takes the effect, so overlapping effects each get their own.
        if (source->isPlaying()) continue;
        source->SetClip(SE_System[static_cast<size_t>(index)]);
        source->SetVolume(OriSEVol);
        source->Play();
        return;
    }
    // Every pool source is busy: the effect is dropped, nothing playing is cut off.
}

// Takes its clips straight from the bank, so a scene's own SE_System does not affect them. It
// competes with AudioSEPlay for idle sources and likewise drops the effect when none is free.
void SoundManager::PlayPartySE(EN_SE_PARTY se_kind) {
    const auto& clips = art::SoundBank::Get().PartyEffects();
    if (!HasSources() || !InRange(clips, se_kind)) return;
    for (engine::AudioSource* source : SEsources) {
        if (source->isPlaying()) continue;
        source->SetClip(clips[static_cast<size_t>(se_kind)]);
        source->SetVolume(OriSEVol);
        source->Play();
        return;
    }
}

void SoundManager::PlaySE_Loop(EN_SE_SYSTEM se_no) {
    // A loop that is still sounding, even one fading out, makes this call do nothing, whichever
    // effect is asked for.
    if (!HasSources() || SELoopsource->isPlaying() || !InRange(SE_System, se_no)) return;
    // Needed on each start, because the last fade left the source at a fraction of its volume.
    SELoopsource->SetVolume(volume.SE);
    SELoopsource->SetClip(SE_System[static_cast<size_t>(se_no)]);
    SELoopsource->Play();
}

void SoundManager::StopSE_Loop() {
    LoopAudioStopFlg = true;
    LoopAudioStopCt = 5;
}

void SoundManager::PlayBGM(EN_BGM_KIND bgm_no) {
    // Recorded before any check and only in this overload, so GetPlayBGM tells the last kind
    // requested here, not what is sounding.
    NowPlayBGM = bgm_no;
    PlayBGM(static_cast<int>(bgm_no));
}

void SoundManager::PlayBGM(int index) {
    if (!HasSources() || !InRange(BGM, index)) return;
    // The clip alone decides: a paused or muted track that is already on is left as it is.
    if (BGMLoopsource->clip() == BGM[static_cast<size_t>(index)]) return;
    // Also stops the intro source, so a non-looping track does not run on beneath the new one.
    StopBGM();
    BGMLoopsource->SetClip(BGM[static_cast<size_t>(index)]);
    BGMLoopsource->Play();
}

void SoundManager::PlayBGM_NON_LOOP(EN_BGM_KIND bgm_no) { PlayBGM_NON_LOOP(static_cast<int>(bgm_no)); }

void SoundManager::PlayBGM_NON_LOOP(int index) {
    if (!HasSources() || !InRange(BGM, index)) return;
    // There is no same-clip test as in PlayBGM: asking for the track again restarts it.
    StopBGM();
    BGMIntrosource->SetClip(BGM[static_cast<size_t>(index)]);
    BGMIntrosource->Play();
}

void SoundManager::PlayBGMIntroLoop(int introPart, int loopPart) {
    if (!HasSources() || !InRange(BGM, introPart) || !InRange(BGM, loopPart)) return;
    const engine::AudioClipPtr& intro = BGM[static_cast<size_t>(introPart)];
    const engine::AudioClipPtr& loop = BGM[static_cast<size_t>(loopPart)];
    if (BGMIntrosource->clip() == intro && BGMLoopsource->clip() == loop) return;
    StopBGM();
    BGMIntrosource->SetClip(intro);
    BGMLoopsource->SetClip(loop);
    // One clock reading times both starts: after a 10-second intro, the loop is scheduled for t +
    // 9.993.
    const double t = engine::AudioDevice::Now();
    BGMIntrosource->PlayScheduled(t);
    // Seven milliseconds of overlap hide the seam between the two clips.
    const float length = intro ? intro->length() : 0.f;
    BGMLoopsource->PlayScheduled(t + static_cast<double>(length) - static_cast<double>(0.007f));
}

void SoundManager::StopBGM() {
    if (!HasSources()) return;
    for (engine::AudioSource* source : {BGMLoopsource, BGMIntrosource}) {
        if (!source->isPlaying()) continue;
        source->Stop();
        // Without this, PlayBGM would take the stopped track for one already on and refuse to
        // start it again.
        source->SetClip(nullptr);
    }
}

void SoundManager::PauseBGM() {
    if (!HasSources()) return;
    for (engine::AudioSource* source : {BGMLoopsource, BGMIntrosource})
        if (source->isPlaying()) source->Pause();
}

void SoundManager::UnPauseBGM() {
    if (!HasSources()) return;
    // StopBGM takes the clip from a source it stops, so stopped music is not resumed here.
    for (engine::AudioSource* source : {BGMLoopsource, BGMIntrosource})
        if (source->clip()) source->UnPause();
}

void SoundManager::BGMFadeOut(float tf) { FadeBGMTo(0.f, tf); }

// Rises from the current volume to a fixed 0.5, whatever level was set before the fade-out.
void SoundManager::BGMFadeIn(float tf) { FadeBGMTo(0.5f, tf); }

// Moves volume.BGM itself, so a looping track started after a fade-out stays silent until a
// fade-in or BGMVolumeChange raises it.
void SoundManager::FadeBGMTo(float end, float seconds) {
    engine::Tween::To(
        &gameObject(), [this] { return volume.BGM; },
        [this](float v) {
            volume.BGM = v;
            if (BGMLoopsource) BGMLoopsource->SetVolume(v);
        },
        end, seconds);
}

// Mute is kept apart from the volumes, so unmuting brings back the earlier levels.
void SoundManager::SoundMute(bool bo) {
    volume.Mute = bo;
    if (!HasSources()) return;
    BGMLoopsource->SetMute(bo);
    BGMIntrosource->SetMute(bo);
    SELoopsource->SetMute(bo);
    for (engine::AudioSource* source : SEsources) source->SetMute(bo);
}

void SoundManager::BGMVolumeChange(float vol) {
    volume.BGM = vol;
    if (!HasSources()) return;
    BGMLoopsource->SetVolume(vol);
    BGMIntrosource->SetVolume(vol);
}

void SoundManager::SEVolumeChange(float vol) {
    volume.SE = vol;
    // One-shot effects read OriSEVol at each play and the looping one reads volume.SE, so both
    // must change together.
    OriSEVol = vol;
    if (!HasSources()) return;
    for (engine::AudioSource* source : SEsources) source->SetVolume(vol);
    SELoopsource->SetVolume(vol);
}
