#pragma once
// Sits on each countdown animation and passes its timed events on to the dialog, which plays the sounds
// once although both animations raise every event.
#include "engine/scene/Script.h"

class DialogScript;

class CountAnimationScript : public engine::Script {
  public:
    DialogScript* DialogSc = nullptr;

    void Count3();
    void Count2();
    void Count1();
    void CountStart();
};
