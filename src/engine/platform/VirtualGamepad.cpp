/*
 * Attaches a virtual joystick to SDL, opens it and drives its buttons through the opened handle.
 * The constructor stops at the first step that fails, and the destructor undoes just the steps
 * that succeeded, in reverse order. Button changes are silently dropped while no joystick is open.
 */
#include "engine/platform/VirtualGamepad.h"

#include <SDL.h>

namespace engine {

namespace {

SDL_GameControllerButton SdlButton(ControllerButton b) {
    switch (b) {
        case ControllerButton::A:
            return SDL_CONTROLLER_BUTTON_A;
        case ControllerButton::B:
            return SDL_CONTROLLER_BUTTON_B;
        case ControllerButton::X:
            return SDL_CONTROLLER_BUTTON_X;
        case ControllerButton::Y:
            return SDL_CONTROLLER_BUTTON_Y;
        case ControllerButton::Back:
            return SDL_CONTROLLER_BUTTON_BACK;
        case ControllerButton::Start:
            return SDL_CONTROLLER_BUTTON_START;
        case ControllerButton::LeftShoulder:
            return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
        case ControllerButton::RightShoulder:
            return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        case ControllerButton::DpadUp:
            return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case ControllerButton::DpadDown:
            return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case ControllerButton::DpadLeft:
            return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case ControllerButton::DpadRight:
            return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    }
    // Reached only by a value outside the enumerators.
    return SDL_CONTROLLER_BUTTON_INVALID;
}

}  // namespace

VirtualGamepad::VirtualGamepad(const std::string& name) {
    joystickStarted_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    if (!joystickStarted_) return;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Sizing the joystick by SDL's controller enums lets Set use a controller button's value
    // directly as the joystick's button index.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name.c_str();
    deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex_ < 0) return;
    joystick_ = SDL_JoystickOpen(deviceIndex_);
}

VirtualGamepad::~VirtualGamepad() {
    if (joystick_) {
        // Read the id before closing, since the handle must not be used afterwards.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        // Device indices shift as devices come and go: find this one again by its id.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
    } else if (deviceIndex_ >= 0) {
        SDL_JoystickDetachVirtual(deviceIndex_);
    }
    // SDL counts subsystem starts, so this gives back only our own and leaves other users'
    // joysticks running.
    if (joystickStarted_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualGamepad::Set(ControllerButton b, bool down) {
    if (joystick_) SDL_JoystickSetVirtualButton(joystick_, SdlButton(b), down ? SDL_PRESSED : SDL_RELEASED);
}

}  // namespace engine
