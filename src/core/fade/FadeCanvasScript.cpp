/*
 * Fades a CanvasGroup's alpha over half a second, one tween at a time. Awake must have found the
 * group before either fade is called, since both dereference it.
 */
#include "core/fade/FadeCanvasScript.h"

#include "engine/tween/Tween.h"

void FadeCanvasScript::Awake() { CanvasGp = gameObject().GetComponent<engine::CanvasGroup>(); }

void FadeCanvasScript::StopRunningFade() {
    if (running_) running_->Kill();
    running_ = nullptr;
}

void FadeCanvasScript::FadeOut(std::function<void(int)> callBack) {
    StopRunningFade();
    ParentCallBack = std::move(callBack);
    running_ = &engine::Tween::Fade(*CanvasGp, 0.f, 0.5f).OnComplete([this] {
        // Cleared before the callback, so that a fade started there does not try to kill this
        // finished tween.
        running_ = nullptr;
        if (ParentCallBack) ParentCallBack(0);
    });
}

void FadeCanvasScript::FadeBlack(std::function<void(int)> callBack) {
    StopRunningFade();
    CanvasGp->alpha = 0;
    ParentCallBack = std::move(callBack);
    running_ = &engine::Tween::Fade(*CanvasGp, 1.f, 0.5f).OnComplete([this] {
        running_ = nullptr;
        if (ParentCallBack) ParentCallBack(1);
    });
}
