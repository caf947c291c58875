#include "match/controller/PlayerTapScript.h"

#include <array>

#include "engine/tween/Tween.h"
#include "match/controller/ControllerScript.h"

void PlayerTapScript::Awake() {
    // Fetched when the pad is created rather than on its first frame, so no press can find them empty.
    ControllerSc = ControllerObj ? ControllerObj->GetComponent<ControllerScript>() : nullptr;
    BottonImage = gameObject().GetComponent<engine::Image>();
}

void PlayerTapScript::TriggerDown() {
    if (BottonImage) BottonImage->material = ButtonMaterial;
    if (!held_) {
        restScale_ = transform().localScale();
        transform().SetLocalScale(restScale_ * kHeldScale);
        transform().SetRestScale(restScale_);  // a second finger near the edge still finds the pad
        held_ = true;
    }
    if (ControllerSc) ControllerSc->PlayerTapDown(PlayerNum);
    engine::GameObject* tap =
        AnimationTapObjpre ? &engine::Instantiate(AnimationTapObjpre, &gameObject()) : nullptr;
    engine::GameObject* square =
        AnimationSquareObjpre ? &engine::Instantiate(AnimationSquareObjpre, &gameObject()) : nullptr;
    StartCoroutine(DestroyEffects(tap, square));
}

void PlayerTapScript::TriggerUp() {
    if (BottonImage) BottonImage->material = nullptr;
    if (held_) {
        transform().SetLocalScale(restScale_);
        transform().ClearRestScale();
        held_ = false;
    }
    if (ControllerSc) ControllerSc->PlayerTapUp(PlayerNum);
}

engine::Routine PlayerTapScript::DestroyEffects(engine::GameObject* tap, engine::GameObject* square) {
    co_await engine::WaitForSeconds(kTapEffectSeconds);
    engine::Destroy(tap);
    engine::Destroy(square);
}

void PlayerTapScript::Yurasu() { StartCoroutine(Shake(transform().localPosition())); }

engine::Routine PlayerTapScript::Shake(engine::Vec3 rest) {
    constexpr float kStep = 0.04f;
    const std::array<float, 5> offsets{20, -20, 10, -10, 5};
    for (float dy : offsets) {
        engine::Tween::LocalMove(gameObject(), {rest.x, rest.y + dy, rest.z}, kStep);
        co_await engine::WaitForSeconds(kStep);
    }
    engine::Tween::LocalMove(gameObject(), rest, kStep);
}
