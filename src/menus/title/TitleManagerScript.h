#pragma once
// The title screen: fades in, shows the logo for 3 s of game time and then leaves for game select by
// itself, once. It takes no input.
#include <string>

#include "core/fade/SceneChange.h"
#include "engine/scene/Script.h"

class TitleManagerScript : public engine::Script, public ScreenFade {
  public:
    // Locked from the start: nothing may be pressed before the fade-in has ended.
    bool ButtonLock = true;
    float KidouTime = 3;

    void Start() override;
    void Update() override;

    void FadeOutEnd(int ti);
    engine::Routine ChangeGameGamen(std::string scene_name);
    void FadeBlackCallBack(int fout);
    bool CheckButton() const { return ButtonLock; }
};
