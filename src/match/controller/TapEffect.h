#pragma once
// One tap effect of a pad: a picture that grows from a smaller size and fades out. Play() starts it from
// the beginning, so that a pad can show the same object again for a later press instead of making one.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

class TapEffect : public engine::Component {
  public:
    engine::Image* Picture = nullptr;
    engine::Color Tint{1, 1, 1, 1};
    float StartScale = 0.7f;
    float EndScale = 1.5f;
    float Seconds = 0.45f;

    void Play();
};
