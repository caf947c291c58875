#pragma once
// One tap pad: shows its held look while pressed, throws two short tap effects on every press, and
// reports presses and releases to the controller with its player number.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Script.h"
#include "engine/scene/Template.h"
#include "engine/ui/Graphic.h"

class ControllerScript;
class TapEffect;

class PlayerTapScript : public engine::Script {
  public:
    engine::GameObject* ControllerObj = nullptr;
    int32_t PlayerNum = 1;
    engine::Template AnimationTapObjpre;
    engine::Template AnimationSquareObjpre;
    engine::Material ButtonMaterial;
    ControllerScript* ControllerSc = nullptr;
    engine::Image* BottonImage = nullptr;

    // How long a press's tap effects live, in seconds of game time.
    static constexpr float kTapEffectSeconds = 1.5f;
    // The presses whose effects a pad shows at once. One finger tapping as fast as a person can (about
    // ten times a second) stays under it; a crowd of fingers on one pad would otherwise pile up over a
    // hundred rings and squares, drawn over each other every frame into the same bright patch.
    static constexpr size_t kMostPressesShown = 16;
    // The held pad is drawn this much smaller.
    static constexpr float kHeldScale = 0.96f;

    void Awake() override;
    void Update() override;
    void TriggerDown();
    void TriggerUp();
    void Yurasu();

  private:
    // A press's two effects. Effects that can start again (a TapEffect on each) are hidden when their
    // time is up and shown again by a later press, so that many fingers tapping make no new objects;
    // others are destroyed, as made.
    struct Effects {
        engine::GameObject* tap = nullptr;
        engine::GameObject* square = nullptr;
        TapEffect* tapPlay = nullptr;
        TapEffect* squarePlay = nullptr;
        bool Reusable() const { return (!tap || tapPlay) && (!square || squarePlay); }
    };
    // When a press's effects end: at the first frame at or after `atTicks` of game time, and never the
    // frame they began, as a wait of that long would end.
    struct Ending {
        Effects effects;
        int64_t atTicks;
        int64_t notBeforeFrame;
    };
    Effects TakeEffects();
    void EndEffects(const Effects& e);
    void EndOldestEffects();  // the first of showing_
    engine::Routine Shake(engine::Vec3 rest);
    engine::Vec3 restScale_{1, 1, 1};
    bool held_ = false;
    std::deque<Ending> showing_;  // in press order, which is the order they end in
    std::vector<Effects> idle_;
};
