/*
 * Drops the old bindings, then hands gamepads to showing pads in seat order, so pads out of play
 * must be hidden first.
 */
#include "match/controller/GamepadSeats.h"

void BindGamepadSeats(engine::Scene& scene, const std::array<engine::GameObject*, 6>& pads,
                      engine::GameObject* pauseButton) {
    scene.gamepadFingers.clear();
    int gamepad = 0;
    for (int pnum : kGamepadSeatOrder) {
        engine::GameObject* pad = pads[static_cast<size_t>(pnum - 1)];
        // A skipped seat uses up no gamepad: with pads 1, 2 and 6 showing, gamepads 0, 1 and 2 get
        // 1, 6 and 2.
        if (!pad || !pad->activeSelf()) continue;
        scene.gamepadFingers[{gamepad, engine::GamepadButton::Face}] = pad;
        if (pauseButton) scene.gamepadFingers[{gamepad, engine::GamepadButton::Start}] = pauseButton;
        ++gamepad;
    }
}
