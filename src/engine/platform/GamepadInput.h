#pragma once
// Game controllers through SDL's game controller API. Every controller, whenever it is plugged in, gets
// the lowest gamepad number no connected controller has, and keeps it until it is unplugged; its face
// buttons, its start button and its d-pad become GamepadDown/GamepadUp events under that number.
#include <cstdint>
#include <vector>

#include "engine/platform/Platform.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class GamepadInput {
  public:
    // Starts SDL's game controller part; when it cannot start there are simply no gamepads. Controllers
    // already connected arrive as events like any that are plugged in later.
    GamepadInput();
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    bool Available() const { return available_; }

    // Turns one SDL event into input events; true when it was a controller's event (taken either way).
    bool Translate(const SDL_Event& e, std::vector<InputEvent>& out);
    // Reads SDL's queue itself, for a run in which nothing else does (headless): takes the controllers'
    // events and drops the raw joystick events beneath them, leaving every other event queued.
    void Poll(std::vector<InputEvent>& out);
    // Buttons held while the window lost the focus are forgotten without events: their releases may
    // never arrive, and the frame loop lets go of every finger then anyway.
    void ForgetHeld();

    // The numbers of the connected controllers, lowest first.
    std::vector<int> Numbers() const;

  private:
    struct Pad {
        int32_t instance = -1;  // SDL's id of the joystick beneath
        _SDL_GameController* controller = nullptr;
        int number = 0;
        uint32_t faceHeld = 0;  // one bit per face button
        bool startHeld = false;
        uint32_t dpadHeld = 0;  // one bit per direction, Up first
    };
    void Add(int deviceIndex, std::vector<InputEvent>& out);
    void Remove(int32_t instance, std::vector<InputEvent>& out);
    void Button(int32_t instance, int sdlButton, bool down, std::vector<InputEvent>& out);
    Pad* Find(int32_t instance);

    std::vector<Pad> pads_;
    bool available_ = false;
};

}  // namespace engine
