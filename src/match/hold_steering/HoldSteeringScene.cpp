/*
 * Lays the common groundwork of a hold-steered game's scene: sprite pictures, the physics world,
 * the score labels and the six piece objects. The helpers keep no state of their own and write
 * into the scene, game or array they are given. Each can be called without the others.
 */
#include "match/hold_steering/HoldSteeringScene.h"

#include <utility>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "match/MatchSceneBuilder.h"
#include "match/PointsMatchGame.h"

namespace hold_steering_scene {

engine::SpriteRenderer& Picture(engine::GameObject& o, engine::Sprite sprite, engine::Vec2 size, int order,
                                engine::Color color) {
    auto& sr = o.AddComponent<engine::SpriteRenderer>();
    sr.sprite = std::move(sprite);
    sr.size = size;
    sr.sortingOrder = order;
    sr.color = color;
    return sr;
}

void MakeWorldTable(engine::Scene& s, MatchScene& m, float unitsPerMetre) {
    // Either child may be missing and is then passed over.
    if (engine::GameObject* back = m.Canvas->Child("Background")) back->SetActive(false);
    if (engine::GameObject* area = m.Canvas->Child("PlayArea")) area->SetActive(false);
    s.AddSystem<engine::PhysicsWorld>(unitsPerMetre);
}

void ShowPoints(MatchScene& m, PointsMatchGame& game) {
    // The two running labels must exist by now, as their text is set below; the two target labels
    // are only handed on.
    game.ScoreTeamRedNowPoint = m.ScoreTeamRedNowPoint;
    game.ScoreTeamBlueNowPoint = m.ScoreTeamBlueNowPoint;
    game.ScoreTeamRedClearPoint = m.ScoreTeamRedClearPoint;
    game.ScoreTeamBlueClearPoint = m.ScoreTeamBlueClearPoint;
    m.ScoreTeamRedNowPoint->text = "0";
    m.ScoreTeamBlueNowPoint->text = "0";
}

void PlaceSeats(std::array<engine::GameObject*, 6>& pieceObjects,
                const std::function<engine::GameObject&(const char* name, int pnum)>& make) {
    static constexpr const char* kNames[6] = {"R1", "R2", "R3", "B1", "B2", "B3"};
    // Must agree with HoldSteeringInput::PieceIndexOf: B1 stands at index 3 with player number 6,
    // and PieceIndexOf(6) gives 3.
    static constexpr int kPlayerNums[6] = {1, 2, 3, 6, 5, 4};
    for (size_t i = 0; i < pieceObjects.size(); ++i) pieceObjects[i] = &make(kNames[i], kPlayerNums[i]);
}

}  // namespace hold_steering_scene
