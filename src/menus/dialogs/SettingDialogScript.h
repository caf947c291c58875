#pragma once
// The settings dialog over game select: the sound switch, the computer players switch and their
// strength (each saved at once), and two information links.
// Game select is locked while it is open; closing it gives the lock back.
#include <array>

#include "core/party/PartySettings.h"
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

    static constexpr const char* kComputerOnCaption = "COMPUTER PLAYERS  ON";
    static constexpr const char* kComputerOffCaption = "COMPUTER PLAYERS  OFF";
    static constexpr const char* kComputerOnCaptionJa = "コンピューター  ON";
    static constexpr const char* kComputerOffCaptionJa = "コンピューター  OFF";
    engine::Text* ComputerLabel = nullptr;
    engine::Image* ComputerIcon = nullptr;
    // The three strength buttons' pictures, EASY, NORMAL, HARD; the chosen one is lit.
    std::array<engine::Image*, 3> StrengthImage{};
    static constexpr engine::Color kChosenColor = engine::Color::Hex(0x2E86DE);
    static constexpr engine::Color kUnchosenColor = engine::Color::Hex(0x8E97B5);

    void Start() override;

    void SetSoundData(bool mflg, bool saveflg);
    void ReDraw();

    void SoundButtonOn();
    // Computer players on or off, saved to the party settings.
    void ComputerButtonOn();
    void StrengthButtonOn(ComputerStrength s);
    void CloseDialog();
    void TwitterButtonOn();
    void HttpJumpButtonOn();

  private:
    // The caption and the picture for sound on or off.
    void ShowSound(bool muted);
    void ShowComputer();
};
