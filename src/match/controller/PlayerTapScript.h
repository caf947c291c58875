#pragma once
// One tap pad: shows its held look while pressed, throws two short tap effects on every press, and
// reports presses and releases to the controller with its player number.
#include <cstdint>

#include "engine/render/Sprite.h"
#include "engine/scene/Script.h"
#include "engine/scene/Template.h"
#include "engine/ui/Graphic.h"

class ControllerScript;

class PlayerTapScript : public engine::Script {
  public:
    engine::GameObject* ControllerObj = nullptr;
    int32_t PlayerNum = 1;
    engine::Template AnimationTapObjpre;
    engine::Template AnimationSquareObjpre;
    engine::Material ButtonMaterial;
    ControllerScript* ControllerSc = nullptr;
    engine::Image* BottonImage = nullptr;

    // How long a press's tap effects live, in seconds of game time.
    static constexpr float kTapEffectSeconds = 1.5f;
    // The held pad is drawn this much smaller.
    static constexpr float kHeldScale = 0.96f;

    void Awake() override;
    void TriggerDown();
    void TriggerUp();
    void Yurasu();

  private:
    engine::Routine DestroyEffects(engine::GameObject* tap, engine::GameObject* square);
    engine::Routine Shake(engine::Vec3 rest);
    engine::Vec3 restScale_{1, 1, 1};
    bool held_ = false;
};
