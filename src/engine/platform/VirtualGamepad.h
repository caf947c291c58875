#pragma once
// A game controller that exists only in software (SDL's virtual joystick), plugged in while the object
// lives: tests and demos press its buttons as a player would press a real one's.
#include <string>

#include "engine/platform/Gamepad.h"

struct _SDL_Joystick;

namespace engine {

class VirtualGamepad {
  public:
    // Plugs the controller in; Connected() says whether SDL took it.
    explicit VirtualGamepad(const std::string& name = "Virtual gamepad");
    ~VirtualGamepad();  // unplugs it
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    bool Connected() const { return joystick_ != nullptr; }
    // The button's new state reaches SDL's queue when SDL next reads its devices.
    void Press(ControllerButton b) { Set(b, true); }
    void Release(ControllerButton b) { Set(b, false); }

  private:
    void Set(ControllerButton b, bool down);
    _SDL_Joystick* joystick_ = nullptr;
    int deviceIndex_ = -1;
    bool joystickStarted_ = false;
};

}  // namespace engine
