#pragma once
// A paddle: flashes and clacks when a ball hits it.
#include "engine/scene/Script.h"

class DomeFripperScript : public engine::Script {
  public:
    engine::GameObject* FripperAnime = nullptr;

    static constexpr float kFlashSeconds = 0.3f;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    // Each hit has its own; the first to finish hides the flash.
    engine::Routine HideFlash();
};
