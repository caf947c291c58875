#pragma once
// Pops its picture in each time the object is shown: from FromScale and clear to full size at Alpha over
// Seconds of game time. The tiles' team marks and the darts' trails are shown and hidden over and over,
// so the entrance restarts on every showing rather than running once as a tween would.
#include "engine/scene/Script.h"

namespace engine {
class Image;
}

class ColorDartsPopScript : public engine::Script {
  public:
    float Seconds = 0.25f;
    float FromScale = 1.6f;
    float Alpha = 1;

    void OnEnable() override;
    void Update() override;

  private:
    void Apply();
    float elapsed_ = 0;
};
