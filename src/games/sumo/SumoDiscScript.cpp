#include "games/sumo/SumoDiscScript.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/sumo/SumoRing.h"

void SumoDiscScript::Awake() {
    Rb = GetComponent<engine::Rigidbody2D>();
    body_ = GetComponent<engine::CircleCollider2D>();
    picture_ = GetComponent<engine::SpriteRenderer>();
}

void SumoDiscScript::FixedUpdate() {
    if (!Rb || Out) return;
    if (Frozen) {
        Rb->SetVelocity({0, 0});
        Rb->SetAngularVelocity(0);
        return;
    }
    if (!TapFlg) {
        // Spinning on the spot; whatever speed the disc still has is the physics' to slow.
        Rb->SetAngularVelocity(sumo_ring::kSpinSpeed);
        return;
    }
    // A charge is a push, not a set speed: the disc gathers speed up to MoveSpeed (where the drag
    // holds it), and a heavier disc shoves a lighter one back in a head-on push.
    Rb->SetAngularVelocity(0);
    const float theta = (Rb->rotation() + 90) * engine::kDegToRad;
    const float push = Rb->mass * MoveSpeed * Rb->linearDrag;
    Rb->AddForce({std::cos(theta) * push, std::sin(theta) * push});
}

void SumoDiscScript::Enter(engine::Vec2 position, float scale) {
    Out = false;
    OutTime = 0;
    PlayScale = scale;
    gameObject().SetActive(true);
    transform().SetLocalScale({scale, scale, scale});
    transform().SetLocalPosition({position.x, position.y, 0});
    // Facing the centre: the heading (rotation + 90) points back along the position.
    const float facing = std::atan2(-position.y, -position.x) / engine::kDegToRad - 90;
    transform().SetLocalRotation(facing);
    if (Rb) {
        Rb->SetPosition(transform().position().xy());
        Rb->SetRotation(facing);
        Rb->SetVelocity({0, 0});
        Rb->SetAngularVelocity(0);
    }
    if (body_) body_->enabled = true;
    if (picture_) picture_->color.a = 1;
}

void SumoDiscScript::GoOut() {
    if (Out) return;
    Out = true;
    OutTime = 0;
    if (body_) body_->enabled = false;
}

void SumoDiscScript::Update() {
    if (!Out) return;
    OutTime += engine::Engine::Get().time.deltaTime();
    const float k = 1 - std::min(OutTime / sumo_ring::kOutSeconds, 1.f);
    const float s = PlayScale * (0.2f + 0.8f * k);
    transform().SetLocalScale({s, s, s});
    if (picture_) picture_->color.a = k;
    if (k <= 0) gameObject().SetActive(false);
}
