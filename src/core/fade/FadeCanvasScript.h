#pragma once
// The full-screen black layer each screen fades out of when it opens and into when it leaves.
#include <functional>

#include "engine/scene/Script.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Graphic.h"

class FadeCanvasScript : public engine::Script {
  public:
    std::function<void(int)> ParentCallBack;
    engine::CanvasGroup* CanvasGp = nullptr;

    void Awake() override;
    // From the current alpha to transparent, then callBack(0).
    void FadeOut(std::function<void(int)> callBack);
    // From transparent to opaque black, then callBack(1).
    void FadeBlack(std::function<void(int)> callBack);

  private:
    // Starting a fade stops the one still running, so that only the new one moves the alpha and calls
    // back.
    void StopRunningFade();
    engine::Tweener* running_ = nullptr;  // cleared when it completes; it dies with this object
};
