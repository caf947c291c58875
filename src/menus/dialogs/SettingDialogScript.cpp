#include "menus/dialogs/SettingDialogScript.h"

#include "core/party/PartySettingsScript.h"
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

void SettingDialogScript::ReDraw() {
    ShowSound(menus::SavedSoundMute());
    ShowComputer();
}

void SettingDialogScript::ShowComputer() {
    auto* party = PartySettingsScript::Instance();
    const PartySettings s = party ? party->Settings : PartySettings{};
    const bool ja = menus::DeviceIsJapanese();
    // The English caption is the longer: a size smaller keeps it beside the chip.
    if (ComputerLabel) ComputerLabel->fontSize = ja ? 28.f : 23.f;
    if (ComputerLabel)
        ComputerLabel->text = s.computerPlayers ? (ja ? kComputerOnCaptionJa : kComputerOnCaption)
                                                : (ja ? kComputerOffCaptionJa : kComputerOffCaption);
    // The chip looks switched off with the setting.
    if (ComputerIcon)
        ComputerIcon->color = s.computerPlayers ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0.35f};
    for (size_t i = 0; i < StrengthImage.size(); ++i)
        if (StrengthImage[i])
            StrengthImage[i]->color = static_cast<size_t>(s.strength) == i ? kChosenColor : kUnchosenColor;
}

void SettingDialogScript::ComputerButtonOn() {
    if (auto* party = PartySettingsScript::Instance()) {
        party->Settings.computerPlayers = !party->Settings.computerPlayers;
        party->Save();
    }
    ShowComputer();
    menus::PlayClick();
}

void SettingDialogScript::StrengthButtonOn(ComputerStrength s) {
    if (auto* party = PartySettingsScript::Instance()) {
        party->Settings.strength = s;
        party->Save();
    }
    ShowComputer();
    menus::PlayClick();
}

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
