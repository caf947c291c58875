/*
 * Declares the one call that sets up a Quick Draw scene.
 */
#pragma once
#include "engine/scene/Scene.h"

void BuildQuickDrawScene(engine::Scene& scene);
