#pragma once
// What the scenes of the hold-steered games (Race, Soccer, Sumo Ring) build alike: a physics table drawn
// as world pictures under every canvas, the running score shown from nought, and the six pieces by seat.
#include <array>
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class Scene;
class SpriteRenderer;
}  // namespace engine
struct MatchScene;
class PointsMatchGame;

namespace hold_steering_scene {

// A world picture of `size` units on `o`, drawn at `order` among the table's pictures.
engine::SpriteRenderer& Picture(engine::GameObject& o, engine::Sprite sprite, engine::Vec2 size, int order,
                                engine::Color color = {1, 1, 1, 1});

// The table is a world picture under every canvas, so the game canvas's own backdrop gives way; the
// pieces move in a physics world of `unitsPerMetre`.
void MakeWorldTable(engine::Scene& s, MatchScene& m, float unitsPerMetre);

// The game shows its points on the match's score labels, the running points from "0".
void ShowPoints(MatchScene& m, PointsMatchGame& game);

// The six pieces made by `make(name, playerNumber)` in the order R1, R2, R3, B1, B2, B3 (player numbers
// 1, 2, 3, 6, 5, 4), each stored at that place in `pieceObjects`.
void PlaceSeats(std::array<engine::GameObject*, 6>& pieceObjects,
                const std::function<engine::GameObject&(const char* name, int pnum)>& make);

}  // namespace hold_steering_scene
