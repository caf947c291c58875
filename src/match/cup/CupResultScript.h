#pragma once
// The cup result screen, after the deciding match: the winner, a trophy, every match played with who
// won it, confetti and the cup's fanfare. Home leaves the cup for game select; AGAIN starts a new cup
// with the same players, straight into its first match.
#include "core/fade/SceneChange.h"
#include "engine/scene/Script.h"

class CupResultScript : public engine::Script, public ScreenFade {
  public:
    // Locked until the fade-in has ended, and for good once a button has been pressed.
    bool ButtonLock = true;
    engine::GameObject* HomeBtnObj = nullptr;
    engine::GameObject* AgainBtnObj = nullptr;

    void Start() override;
    void HomeBtnOn();
    void AgainBtnOn();

  private:
    void Leave(std::string scene);
};

// The scene "CupResultScene", built from the cup as it stands.
void BuildCupResultScene(engine::Scene& scene);
