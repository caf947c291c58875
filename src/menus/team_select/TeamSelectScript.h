#pragma once
// Team select: one button per player count, 1 to 6, loads the chosen game's scene; back returns to
// game select. The target scene is picked only once memory has been freed.
#include "core/fade/SceneChange.h"
#include "core/services/GameEntry.h"
#include "engine/scene/Script.h"

class TeamSelectScript : public engine::Script, public ScreenFade {
  public:
    // Locked from the start: nothing may be pressed before the fade-in has ended.
    bool ButtonLock = true;
    // The games on offer; the chosen one's scene is loaded. A mode in none of them loads the last one's.
    GameList games;

    void Start() override;

    void TouchButton1();
    void TouchButton2();
    void TouchButton3();
    void TouchButton4();
    void TouchButton5();
    void TouchButton6();
    void TouchButtonBack();

    void SetSoundData(bool mflg, bool saveflg);
    void FadeOutEnd(int ti);
    bool CheckButton() const { return ButtonLock; }
    engine::Routine ChangeGameGamen(bool backflg);
    void FadeBlackCallBack(int fout);

  private:
    void ChooseCount(int count);
};
