#pragma once
// What the operating system gives the game: screen, input events, storage, language, links, quitting.
// Two implementations: the SDL window and the headless one used by tests and the driver.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Gamepad.h"

namespace engine {

enum class PlatformKind { Desktop, Android, IPhone, Web };

struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        GamepadDown,
        GamepadUp,
        FocusLost,
        DeviceReset,
        Quit
    };
    Type type = Type::PointerDown;
    int64_t pointerId = 0;  // fingers and the mouse each have their own id
    Vec2 position{};        // screen pixels, origin top-left
    int key = 0;            // a lower-case ASCII letter, or one of the Key codes below
    int gamepad = 0;        // GamepadDown/Up: the gamepad's number
    GamepadButton button = GamepadButton::Face;
    // GamepadDown of Face: which face button pressed the finger (the menus take A and B apart).
    ControllerButton faceButton = ControllerButton::A;
};

namespace Key {
constexpr int Backspace = 8;
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Right = 0x4000'004F;
constexpr int Left = 0x4000'0050;
constexpr int Down = 0x4000'0051;
constexpr int Up = 0x4000'0052;
constexpr int KeypadEnter = 0x4000'0058;
constexpr int F11 = 0x4000'0044;
}  // namespace Key

class Platform {
  public:
    virtual ~Platform() = default;

    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // The screen the game draws on, in pixels (inside a desktop window: its 9:16 letterbox).
    virtual Vec2 ScreenSize() const = 0;
    // The safe area in pixels, lower-left origin as the fitting scripts expect.
    virtual Rect SafeArea() const = 0;
    virtual std::string PersistentDataPath() const = 0;
    // The device language's English name, e.g. "Japanese" or "English".
    virtual std::string SystemLanguage() const = 0;
    virtual PlatformKind Kind() const = 0;
    virtual bool IsKeyHeld(int key) const = 0;
    virtual bool OpenURL(const std::string& url) = 0;
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
    virtual bool Headless() const = 0;
    // Wall-clock ticks (GameTime::kTicksPerSecond per second).
    virtual int64_t NowTicks() const = 0;
};

}  // namespace engine
