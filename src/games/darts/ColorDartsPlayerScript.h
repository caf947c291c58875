#pragma once
// A launcher: a physics body at its player's home outside the ring, carrying the mounted dart. A press
// flies it at the centre; the first trigger area it enters after the shot scores, and reaching "Center"
// sends it home. It may fire again 1 s after its previous shot.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Script.h"
#include "engine/scene/Template.h"

class ColorDartsBattleScript;
class ColorDartsTamaScript;

namespace engine {
class Rigidbody2D;
}

class ColorDartsPlayerScript : public engine::Script {
  public:
    ColorDartsBattleScript* ColorDartsBattleSc = nullptr;
    int32_t PlayerNum = 1;
    // Dart kinds by dart number: 0 to 2 Red's, 3 to 5 Blue's, for a team of one, two, three.
    std::array<engine::Template, 6> DartsTeamObjPre;
    engine::GameObject* PlayerTamaObj = nullptr;
    ColorDartsTamaScript* PlayerTamaSc = nullptr;
    engine::Vec3 MotoPos{};
    bool TrrigerOnFlg = false;
    bool TapOnFlg = true;
    float TapTime = 0;

    static constexpr float kImpulse = 200;
    static constexpr float kCooldownSeconds = 1;
    // The launcher's collider radius for a dart number; larger darts for smaller teams.
    static float ColliderRadiusFor(int tamano);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void SetTamaObj(int tamano);
    void TamaJump();

  private:
    engine::Rigidbody2D* body_ = nullptr;
};
