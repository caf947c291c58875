#pragma once
// Gives a canvas's hit testing a fixed priority over other canvases.
#include <cstdint>

#include "engine/scene/Script.h"

class CustomGraphicRaycaster : public engine::Script {
  public:
    int32_t priority = 0;
    void Awake() override;
};
