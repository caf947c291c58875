#pragma once
// When, along the motion that led into a step, two fixtures began to overlap. The library finds a
// trigger touch at the start of a step, from where the bodies stand after the previous one; a fast body
// may have entered several trigger areas during that motion, and this tells them apart.
#include "engine/physics/PhysicsState.h"

namespace engine::physics_detail {

// Remembers where a body stood before this step and before the previous one; called just before every
// step of a world that orders its triggers by entry.
void NoteStepStart(BodyState& body);

// The fraction of the motion from the previous step's start to this step's start at which the two
// fixtures first overlap: 0 when they overlapped already at its start, 1 when only at its end. A body
// whose motion is not known (new, or just put somewhere by a script) counts as standing still.
float TouchEntry(const b2Fixture& a, int childA, const BodyState& bodyA, const b2Fixture& b, int childB,
                 const BodyState& bodyB);

}  // namespace engine::physics_detail
