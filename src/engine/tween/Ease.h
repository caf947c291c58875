/*
 * Names the easing curves and declares the function that evaluates them.
 */
#pragma once

namespace engine {

enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutCubic, OutBack, InBack };

float Evaluate(Ease ease, float t);

}  // namespace engine
