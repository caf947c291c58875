/*
 * Start records the resting place, and each Update computes scale and position afresh from it with
 * one cosine wave, so no error builds up.
 */
#include "menus/ui/PulseScript.h"

#include <cmath>

#include "engine/Engine.h"

void PulseScript::Start() { rest_ = transform().localPosition(); }

void PulseScript::Update() {
    elapsed_ += engine::Engine::Get().time.deltaTime();
    float wave = 0.5f - 0.5f * std::cos(elapsed_ / Period * 6.2831853f);  // 0 at rest, 1 at the peak
    float s = 1 + ScaleAmount * wave;
    transform().SetLocalScale({s, s, 1});
    transform().SetLocalPosition(rest_ + engine::Vec3(BobDirection * (BobAmount * wave)));
}
