#include "match/controller/PlayerTapScript.h"

#include <array>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "match/controller/ControllerScript.h"
#include "match/controller/TapEffect.h"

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
    // Past the most a pad shows, the oldest press's effects end early and make room for this one's.
    if (showing_.size() >= kMostPressesShown) EndOldestEffects();
    const engine::GameTime& time = engine::Engine::Get().time;
    showing_.push_back({TakeEffects(),
                        time.totalScaledTicks() + engine::GameTime::SecondsToTicks(kTapEffectSeconds),
                        time.frameCount() + 1});
}

PlayerTapScript::Effects PlayerTapScript::TakeEffects() {
    if (!idle_.empty()) {
        Effects e = idle_.back();
        idle_.pop_back();
        // Shown again as a new one would be: on top of the pad's other children, started afresh.
        for (auto [obj, play] : {std::pair{e.tap, e.tapPlay}, std::pair{e.square, e.squarePlay}}) {
            if (!obj) continue;
            obj->SetActive(true);
            obj->transform().SetAsLastSibling();
            play->Play();
        }
        return e;
    }
    Effects e;
    e.tap = AnimationTapObjpre ? &engine::Instantiate(AnimationTapObjpre, &gameObject()) : nullptr;
    e.square = AnimationSquareObjpre ? &engine::Instantiate(AnimationSquareObjpre, &gameObject()) : nullptr;
    e.tapPlay = e.tap ? e.tap->GetComponent<TapEffect>() : nullptr;
    e.squarePlay = e.square ? e.square->GetComponent<TapEffect>() : nullptr;
    return e;
}

void PlayerTapScript::Update() {
    // Game time stands still while paused, and so do the effects.
    const engine::GameTime& time = engine::Engine::Get().time;
    while (!showing_.empty() && time.totalScaledTicks() >= showing_.front().atTicks &&
           time.frameCount() >= showing_.front().notBeforeFrame)
        EndOldestEffects();
}

void PlayerTapScript::EndOldestEffects() {
    const Effects e = showing_.front().effects;
    showing_.pop_front();
    EndEffects(e);
}

void PlayerTapScript::EndEffects(const Effects& e) {
    if (!e.Reusable()) {
        engine::Destroy(e.tap);
        engine::Destroy(e.square);
        return;
    }
    if (e.tap) e.tap->SetActive(false);
    if (e.square) e.square->SetActive(false);
    idle_.push_back(e);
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
