#pragma once
// One player's disc: it spins counter-clockwise on the spot while left alone, and while its player's
// press is in effect it stops turning and charges straight ahead. Once its centre has left the ring it
// is out: it shrinks and fades, touches nothing, and waits for the next bout.
#include "engine/core/Math.h"
#include "engine/scene/Script.h"

namespace engine {
class Rigidbody2D;
class CircleCollider2D;
class SpriteRenderer;
}  // namespace engine

class SumoDiscScript : public engine::Script {
  public:
    bool TapFlg = false;
    // Dash speed, set by the game for the disc's size class.
    float MoveSpeed = 0;
    // Between bouts the discs stand still.
    bool Frozen = false;
    bool Out = false;
    // The scale the disc has in play, which the shrink starts from.
    float PlayScale = 1;
    engine::Rigidbody2D* Rb = nullptr;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    // Puts the disc back in play at `position`, facing the ring's centre, standing still.
    void Enter(engine::Vec2 position, float scale);
    // The disc has left the ring: it shrinks and fades out, then hides.
    void GoOut();

    // Seconds since the disc went out.
    float OutTime = 0;

  private:
    engine::CircleCollider2D* body_ = nullptr;
    engine::SpriteRenderer* picture_ = nullptr;
};
