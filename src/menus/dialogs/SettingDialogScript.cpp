#include "menus/dialogs/SettingDialogScript.h"

#include "core/sound/SoundManager.h"
#include "menus/MenuLinks.h"
#include "menus/MenuSound.h"
#include "menus/art/MenuArt.h"
#include "menus/dialogs/FindGameSelect.h"
#include "menus/game_select/GameSelectScript.h"

void SettingDialogScript::Start() {
    GameSelectSc = menus::FindGameSelect();
    SetSoundData(menus::SavedSoundMute(), false);
    ReDraw();
}

void SettingDialogScript::SetSoundData(bool mflg, bool saveflg) { menus::ApplySoundSetting(mflg, saveflg); }

void SettingDialogScript::ReDraw() { ShowSound(menus::SavedSoundMute()); }

void SettingDialogScript::ShowSound(bool muted) {
    if (SoundLabel) SoundLabel->text = muted ? kSoundOffCaption : kSoundOnCaption;
    if (SoundIcon)
        SoundIcon->sprite =
            muted ? menus::MutedSpeakerIconSprite(kSoundIconSize) : menus::SpeakerIconSprite(kSoundIconSize);
}

void SettingDialogScript::SoundButtonOn() {
    // The switch follows what the sound service does now, not what the dialog showed when it opened.
    SoundManager* sound = SoundManager::Instance();
    bool muted = sound && sound->volume.Mute;
    SetSoundData(!muted, true);
    ShowSound(!muted);
    // After the switch: heard when sound comes on, silent when it goes off.
    menus::PlayClick();
}

void SettingDialogScript::CloseDialog() {
    if (GameSelectSc) GameSelectSc->ButtonLock = false;
    menus::PlayClick();
    engine::Destroy(gameObject());
}

void SettingDialogScript::TwitterButtonOn() {
    menus::PlayClick();
    menus::OpenLink(menus::kUrlSocial);
}

void SettingDialogScript::HttpJumpButtonOn() {
    menus::PlayClick();
    menus::OpenLink(menus::kUrlPrivacy);
}
