#pragma once
// A dart mounted on a launcher: it carries the trail that shows while the launcher flies.
#include <vector>

#include "engine/scene/Script.h"

class ColorDartsTamaScript : public engine::Script {
  public:
    std::vector<engine::GameObject*> ParticleObj;

    // Restarts the trail: hidden, then shown again, so its pieces replay their entrance.
    void ParticleActive();
    // Hides the trail.
    void ParticleDel();
};
