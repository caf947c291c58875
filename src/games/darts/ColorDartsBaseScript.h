#pragma once
// A launcher's socket at its home: shown only for a launcher in play, sized to its dart, bright while the
// launcher is ready to fire and dim while it cools down, so a player can see when the next shot is on.
#include "engine/scene/Script.h"

class ColorDartsPlayerScript;

class ColorDartsBaseScript : public engine::Script {
  public:
    ColorDartsPlayerScript* Launcher = nullptr;

    static constexpr float kCoolingAlpha = 0.4f;

    void Update() override;
};
