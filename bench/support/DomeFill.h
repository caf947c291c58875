#pragma once
// Keeping Dome battle's table full for the benchmarks. A new ball goes only where it overlaps none
// already there, as on a real table: dropped onto other balls it would leave deep overlaps that the
// solver pushes into the walls, and Box2D's continuous collision then handles a time of impact for every
// ball pressed into a wall, looking through every contact for each. Free places run out near 280 balls,
// so a count above that cannot be on the table at all.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"

namespace bench {

// The balls of a full table: few enough that top-ups into free places keep them all on it every frame.
constexpr int kDomeFullTable = 250;

// Where the balls of the scene are.
std::vector<engine::Vec2> DomeBallPlaces(engine::Scene& scene);

// Up to `count` places in |x| <= half.x, |y| <= half.y where a ball overlaps neither a ball at `taken`
// nor another of the places; fewer when a bounded number of tries finds no more.
std::vector<engine::Vec2> FreeDomePlaces(std::vector<engine::Vec2> taken, int count, engine::Vec2 half,
                                         engine::Random& random);

}  // namespace bench
