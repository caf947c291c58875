/*
 * Takes a launcher through one shot: `TamaJump` starts the cooldown and pushes the body inwards,
 * the trigger callback scores and sends it home, and `Update` makes it ready again. `TapOnFlg`
 * says whether it may fire, while `TrrigerOnFlg` says whether the current shot has used up its one
 * chance to score. `SetTamaObj` has to come before the first shot, since it is what looks up the
 * body.
 */
#include "games/darts/ColorDartsPlayerScript.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/darts/ColorDartsBattleScript.h"
#include "games/darts/ColorDartsTamaScript.h"
#include "games/darts/ColorDartsTileScript.h"
#include "match/MatchSound.h"

// Used both for the collider and for the dart's picture, so the two stay the same size. Numbers 2
// and 5, and any unknown one, get 18.
float ColorDartsPlayerScript::ColliderRadiusFor(int tamano) {
    switch (tamano) {
        case 0:
        case 3:
            return 50;
        case 1:
        case 4:
            return 26;
        default:
            return 18;
    }
}

// The position at this moment becomes the home for every later return, so the launcher must
// already be at its final seat.
void ColorDartsPlayerScript::Start() {
    MotoPos = transform().localPosition();
    TrrigerOnFlg = false;
    TapOnFlg = true;
}

void ColorDartsPlayerScript::Update() {
    if (TapOnFlg) return;
    TapTime -= engine::Engine::Get().time.deltaTime();
    // The dart was hidden on reaching the centre and comes back only here, so a dart seen at home
    // is one that can be fired.
    if (TapTime <= 0) {
        TapOnFlg = true;
        if (PlayerTamaObj) PlayerTamaObj->SetActive(true);
    }
}

void ColorDartsPlayerScript::OnDestroy() {
    if (PlayerTamaObj && !PlayerTamaObj->IsDestroyed()) engine::Destroy(*PlayerTamaObj);
    PlayerTamaObj = nullptr;
    PlayerTamaSc = nullptr;
}

// A number out of range or an empty template leaves the launcher as it was, with its old dart and
// radius.
void ColorDartsPlayerScript::SetTamaObj(int tamano) {
    if (tamano < 0 || tamano >= static_cast<int>(DartsTeamObjPre.size())) return;
    const engine::Template& pre = DartsTeamObjPre[static_cast<size_t>(tamano)];
    if (!pre) return;
    // Mounting again replaces the dart rather than stacking a second one on the launcher.
    if (PlayerTamaObj && !PlayerTamaObj->IsDestroyed()) engine::Destroy(*PlayerTamaObj);
    engine::GameObject& dart = engine::Instantiate(pre, &gameObject());
    dart.transform().SetLocalPosition({0, 0, 0});
    dart.transform().SetLocalRotation(0);
    PlayerTamaObj = &dart;
    PlayerTamaSc = dart.GetComponent<ColorDartsTamaScript>();
    if (PlayerTamaSc) PlayerTamaSc->ParticleDel();
    body_ = GetComponent<engine::Rigidbody2D>();
    if (auto* circle = GetComponent<engine::CircleCollider2D>()) circle->radius = ColliderRadiusFor(tamano);
}

void ColorDartsPlayerScript::TamaJump() {
    if (!TapOnFlg) return;
    PlayMatchSE(SE_DARTS_SHOT);
    TapTime = kCooldownSeconds;
    TrrigerOnFlg = false;
    TapOnFlg = false;
    // The board's centre is the origin of the local position, so the shot's direction is the
    // position negated and scaled to length 1. From (0, -300) the impulse is (0, 200).
    const engine::Vec3 at = transform().localPosition();
    const float length = std::sqrt(at.x * at.x + at.y * at.y);
    if (body_) {
        // Speed left from an earlier flight would otherwise add to the impulse and bend or quicken
        // the shot.
        body_->SetVelocity({0, 0});
        // A launcher that has come to rest on the centre itself has no way in; it only cools down.
        if (length > 1e-3f) body_->AddForceImpulse({-at.x / length * kImpulse, -at.y / length * kImpulse});
    }
    if (PlayerTamaSc) PlayerTamaSc->ParticleActive();
}

void ColorDartsPlayerScript::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& area = other.gameObject();
    // The first area uses up the chance even if it is not a tile. The other tiles crossed on the
    // way in then paint nothing.
    if (!TrrigerOnFlg) {
        TrrigerOnFlg = true;
        if (auto* tile = area.GetComponent<ColorDartsTileScript>())
            if (ColorDartsBattleSc) ColorDartsBattleSc->PlayerTamaGoal(PlayerNum, tile->GetTileNo());
    }
    // This stands outside the test above because the chance to score is normally spent on a tile
    // before the centre is reached. The name must match the object made by the scene builder, or
    // launchers are never sent home.
    if (area.name == "Center") {
        if (body_) {
            body_->SetVelocity({0, 0});
            body_->SetAngularVelocity(0);
        }
        transform().SetLocalPosition(MotoPos);
        if (PlayerTamaSc) PlayerTamaSc->ParticleDel();
        if (PlayerTamaObj) PlayerTamaObj->SetActive(false);
    }
}
