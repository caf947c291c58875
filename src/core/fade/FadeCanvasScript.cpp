#include "core/fade/FadeCanvasScript.h"

#include "engine/tween/Tween.h"

void FadeCanvasScript::Awake() { CanvasGp = gameObject().GetComponent<engine::CanvasGroup>(); }

void FadeCanvasScript::FadeOut(std::function<void(int)> callBack) {
    ParentCallBack = std::move(callBack);
    engine::Tween::Fade(*CanvasGp, 0.f, 0.5f).OnComplete([this] {
        if (ParentCallBack) ParentCallBack(0);
    });
}

void FadeCanvasScript::FadeBlack(std::function<void(int)> callBack) {
    CanvasGp->alpha = 0;
    ParentCallBack = std::move(callBack);
    engine::Tween::Fade(*CanvasGp, 1.f, 0.5f).OnComplete([this] {
        if (ParentCallBack) ParentCallBack(1);
    });
}
