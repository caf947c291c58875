/*
 * Passes the menus' sound and save requests to two shared services, skipping one that has no
 * instance. A mute choice takes effect in the sound service first and reaches the settings record
 * when the caller asks for that.
 */
#include "menus/MenuSound.h"

#include "core/save/PlayerDataManagerScript.h"
#include "core/sound/SoundManager.h"

namespace menus {

void ApplySoundSetting(bool mute, bool save) {
    if (SoundManager* sound = SoundManager::Instance()) sound->SoundMute(mute);
    if (!save) return;
    if (PlayerDataManagerScript* data = PlayerDataManagerScript::Instance()) {
        data->GameData.SoundMute = mute;
        data->SaveData();
    }
}

bool SavedSoundMute() {
    PlayerDataManagerScript* data = PlayerDataManagerScript::Instance();
    return data && data->GameData.SoundMute;
}

void PlayClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SE_PIKO_OK, false);
}

void PlayMenuMusic() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(BGM_MAIN);
}

}  // namespace menus
