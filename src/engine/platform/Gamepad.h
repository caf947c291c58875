#pragma once
// Gamepads as the game sees them: each connected controller has a gamepad number (0 up) for as long as
// it stays connected, and two kinds of buttons. Which physical buttons are which is the platform's
// business.
#include <compare>

namespace engine {

enum class GamepadButton {
    Face,   // A, B, X and Y together: held while any of them is held
    Start,  // the start (menu) button
    // The d-pad's four directions, for the menus.
    Up,
    Down,
    Left,
    Right,
};

// A gamepad button that acts as a finger held on the centre of a bound element (Scene::gamepadFingers).
struct GamepadFinger {
    int gamepad = 0;
    GamepadButton button = GamepadButton::Face;
    auto operator<=>(const GamepadFinger&) const = default;
};

// The physical buttons of a standard controller, for virtual ones (tests, demos).
enum class ControllerButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight
};

}  // namespace engine
