/*
 * Turns SDL's controller events into the engine's gamepad events and keeps one record per open
 * controller. Translate is the entry for an event, whether the window's event loop hands it over
 * or Poll reads it from SDL's queue. It adds or removes a record, or passes a button to Button,
 * which compares it with the held bits and reports only changes. ForgetHeld clears those bits
 * silently, so a release that arrives afterwards produces nothing.
 */
#include "engine/platform/GamepadInput.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

// Bit of a face button in Pad::faceHeld, or -1 for a button that is not a face button.
int FaceBit(int sdlButton) {
    // The result is both the bit position in faceHeld and the index into kFaceButtons, so the two
    // must keep the same order.
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            return 0;
        case SDL_CONTROLLER_BUTTON_B:
            return 1;
        case SDL_CONTROLLER_BUTTON_X:
            return 2;
        case SDL_CONTROLLER_BUTTON_Y:
            return 3;
        default:
            return -1;
    }
}

// The d-pad direction of an SDL button, or Face for a button that is none.
GamepadButton Direction(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::Right;
        default:
            return GamepadButton::Face;
    }
}

constexpr ControllerButton kFaceButtons[] = {ControllerButton::A, ControllerButton::B, ControllerButton::X,
                                             ControllerButton::Y};

InputEvent PadEvent(bool down, int number, GamepadButton button) {
    InputEvent e;
    e.type = down ? InputEvent::Type::GamepadDown : InputEvent::Type::GamepadUp;
    e.gamepad = number;
    e.button = button;
    return e;
}

}  // namespace

GamepadInput::GamepadInput() { available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

GamepadInput::~GamepadInput() {
    for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
    pads_.clear();
    if (available_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

GamepadInput::Pad* GamepadInput::Find(int32_t instance) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; });
    return it == pads_.end() ? nullptr : &*it;
}

std::vector<int> GamepadInput::Numbers() const {
    std::vector<int> out;
    for (const Pad& p : pads_) out.push_back(p.number);
    std::sort(out.begin(), out.end());
    return out;
}

// SDL's device index is a position in its current list and may shift, so a controller is
// remembered by its instance id instead.
void GamepadInput::Add(int deviceIndex, std::vector<InputEvent>& /*out*/) {
    // SDL announces the controllers present at start-up both while it starts and in the queue.
    if (Find(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    const int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // Opening a controller that is open already only raises SDL's count on it, so this close gives
    // back the extra one.
    if (Find(instance)) {
        SDL_GameControllerClose(c);
        return;
    }
    // Numbers() is sorted, so counting up past each match stops at the first gap: with 0, 1 and 3
    // taken, the new controller gets 2.
    int number = 0;
    for (int n : Numbers())
        if (n == number) ++number;
    pads_.push_back({instance, c, number, 0, false, 0});
}

void GamepadInput::Remove(int32_t instance, std::vector<InputEvent>& out) {
    Pad* p = Find(instance);
    if (!p) return;
    // A controller pulled out with a button down lets go of its finger.
    if (p->faceHeld) out.push_back(PadEvent(false, p->number, GamepadButton::Face));
    if (p->startHeld) out.push_back(PadEvent(false, p->number, GamepadButton::Start));
    for (int d = 0; d < 4; ++d)
        if (p->dpadHeld & (1u << d))
            out.push_back(PadEvent(false, p->number,
                                   static_cast<GamepadButton>(static_cast<int>(GamepadButton::Up) + d)));
    // The events above need the number, so the record goes last; the pointer is turned into an
    // index and is not valid after the erase.
    SDL_GameControllerClose(p->controller);
    pads_.erase(pads_.begin() + (p - pads_.data()));
}

void GamepadInput::Button(int32_t instance, int sdlButton, bool down, std::vector<InputEvent>& out) {
    Pad* p = Find(instance);
    if (!p) return;
    if (sdlButton == SDL_CONTROLLER_BUTTON_START) {
        // A press or release that changes nothing is dropped, such as the release of a button
        // ForgetHeld has cleared.
        if (p->startHeld == down) return;
        p->startHeld = down;
        out.push_back(PadEvent(down, p->number, GamepadButton::Start));
        return;
    }
    if (const GamepadButton dir = Direction(sdlButton); dir != GamepadButton::Face) {
        // Up is bit 0, so Left gives 1 << (4 - 2) = 4; Remove walks the bits in the same order,
        // which ties both to the enum's order.
        const uint32_t dbit = 1u << (static_cast<int>(dir) - static_cast<int>(GamepadButton::Up));
        if (((p->dpadHeld & dbit) != 0) == down) return;
        p->dpadHeld ^= dbit;
        out.push_back(PadEvent(down, p->number, dir));
        return;
    }
    const int bit = FaceBit(sdlButton);
    if (bit < 0) return;
    // With A held, pressing B gives no event, and neither does letting go of A; the up comes when
    // B is released too.
    const uint32_t before = p->faceHeld;
    if (down) {
        p->faceHeld |= 1u << bit;
    } else {
        p->faceHeld &= ~(1u << bit);
    }
    // The face buttons are one finger: pressed with the first, lifted with the last.
    if (!before && p->faceHeld) {
        InputEvent e = PadEvent(true, p->number, GamepadButton::Face);
        e.faceButton = kFaceButtons[bit];
        out.push_back(e);
    }
    if (before && !p->faceHeld) out.push_back(PadEvent(false, p->number, GamepadButton::Face));
}

bool GamepadInput::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // An added event carries a device index, a removed one an instance id, though both
            // arrive in the same field.
            if (available_) Add(e.cdevice.which, out);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(e.cdevice.which, out);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, out);
            return true;
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERDEVICEREMAPPED:
        case SDL_CONTROLLERTOUCHPADDOWN:
        case SDL_CONTROLLERTOUCHPADMOTION:
        case SDL_CONTROLLERTOUCHPADUP:
        case SDL_CONTROLLERSENSORUPDATE:
            return true;
        default:
            return false;
    }
}

void GamepadInput::Poll(std::vector<InputEvent>& out) {
    if (!available_) return;
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE) == 1)
        Translate(e, out);
    // Nothing else reads these in a headless run, so they would pile up in the queue.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

void GamepadInput::ForgetHeld() {
    for (Pad& p : pads_) {
        p.faceHeld = 0;
        p.startHeld = false;
        p.dpadHeld = 0;
    }
}

}  // namespace engine
