#pragma once
// The settings dialog over game select: the sound switch, saved at once, and two information links.
// Game select is locked while it is open; closing it gives the lock back.
#include "engine/scene/Script.h"
#include "engine/ui/Graphic.h"

class GameSelectScript;

class SettingDialogScript : public engine::Script {
  public:
    static constexpr const char* kSoundOnCaption = "SOUND   ON";
    static constexpr const char* kSoundOffCaption = "SOUND   OFF";

    engine::Text* SoundLabel = nullptr;
    // The sound button's picture: a speaker with waves while sound is on, crossed out while it is off.
    engine::Image* SoundIcon = nullptr;
    static constexpr int kSoundIconSize = 56;
    GameSelectScript* GameSelectSc = nullptr;

    void Start() override;

    void SetSoundData(bool mflg, bool saveflg);
    void ReDraw();

    void SoundButtonOn();
    void CloseDialog();
    void TwitterButtonOn();
    void HttpJumpButtonOn();

  private:
    // The caption and the picture for sound on or off.
    void ShowSound(bool muted);
};
