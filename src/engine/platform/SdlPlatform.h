#pragma once
// The desktop (and phone) platform on SDL: a resizable window whose 9:16 letterbox is the game's
// screen, touches, the mouse, keys and game controllers as input events, the data folder it is given,
// the locale, links. On a high-density screen the letterbox is in the window's real pixels, so the game
// draws at full sharpness.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/platform/Platform.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class GamepadInput;
class SpriteImage;

// There is no display to open a window on (no X server, no Wayland): run headless instead.
class NoDisplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct SdlPlatformOptions {
    int windowWidth = 0;  // 0 x 0: a 9:16 size that fits the desktop
    int windowHeight = 0;
    bool fullscreen = false;
    std::string dataDir;           // empty: none, the settings live in memory
    std::string language;          // "en"/"English" or "ja"/"Japanese"; empty: the system's
    std::optional<Rect> safeArea;  // pixels of the screen, lower-left origin; none: the whole screen
    std::string title = "TAP PARTY";
};

// Input pushed through SDL's own event queue as a device would deliver it (tests, demos).
struct SimulatedInput {
    enum class Kind {
        FingerDown,
        FingerMotion,
        FingerUp,
        MouseDown,
        MouseUp,
        MouseMotion,
        KeyDown,
        KeyUp,
        FocusLost,
        Quit,
        WindowMinimized,
        WindowHidden,
        AppWillEnterBackground,
        AppDidEnterBackground,
        RenderDeviceReset,
        WindowExposed,
        WindowRestored
    };
    Kind kind = Kind::FingerDown;
    int64_t finger = 0;
    Vec2 position{};  // fingers: fractions of the window (0..1); the mouse: window pixels
    int key = 0;      // an SDL key code: lower-case ASCII for letters and digits
    bool repeat = false;
    bool fromTouch = false;  // a mouse event that SDL made up from a finger
};

// Whether a finger held on a touch device (fingerDevices: finger id to touch device id) is on a device
// that SDL no longer lists (`listed`) though it did before (`everListed`): SDL forgets a removed or
// reset device's fingers without reporting them lifted. Devices never listed (events pushed by hand)
// are not judged.
bool TouchDeviceLost(const std::map<int64_t, int64_t>& fingerDevices, const std::set<int64_t>& listed,
                     const std::set<int64_t>& everListed);

// The 9:16 area of a window the game draws in, centred, in window pixels (origin top-left).
Rect LetterboxRect(Vec2 windowSize);
// A window point in the letterbox's pixels (points in the bars fall outside 0..size).
Vec2 WindowToScreen(Vec2 windowPoint, Rect letterbox);
// A point in the window's screen coordinates (the mouse) in its pixels, which a high-density screen
// has more of.
Vec2 PointToPixel(Vec2 point, Vec2 windowSize, Vec2 pixelSize);
// A window size of aspect 9:16 that fits a desktop area of the given height (a title bar and a task
// bar need room), at most 540 x 960.
Vec2 DefaultWindowSize(Vec2 usableDesktop);
// "Japanese" for a locale whose language is "ja", else "English"; accepts the English names as well.
std::string LanguageName(const std::string& localeOrName);
// The user's language for texts, window or not: the first of LC_ALL, LC_MESSAGES and LANG that is set
// decides, as it does every program's messages; without any of them, the platform's preferred locales.
std::string SystemLanguageName();

class SdlPlatform : public Platform {
  public:
    // Opens the window. Throws NoDisplayError when there is no display to open it on.
    explicit SdlPlatform(const SdlPlatformOptions& options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void PollEvents(std::vector<InputEvent>& out) override;
    Vec2 ScreenSize() const override { return {letterbox_.width, letterbox_.height}; }
    Rect SafeArea() const override;
    std::string PersistentDataPath() const override { return dataPath_; }
    std::string SystemLanguage() const override { return language_; }
    PlatformKind Kind() const override { return kind_; }
    bool IsKeyHeld(int key) const override { return keysHeld_.count(key) > 0; }
    // Only web addresses (http, https) are opened, by the system's browser.
    bool OpenURL(const std::string& url) override;
    void Quit() override { quit_ = true; }
    bool QuitRequested() const override { return quit_; }
    bool Headless() const override { return false; }
    int64_t NowTicks() const override;

    void ToggleFullscreen();
    // The window's icon, from a picture of our own (square, e.g. 64 x 64).
    void SetIcon(const SpriteImage& icon);
    // The letterbox in the window's pixels, where the renderer draws.
    Rect Letterbox() const { return letterbox_; }
    // The window's size in screen coordinates, and in pixels (larger on a high-density screen).
    Vec2 WindowSize() const { return windowSize_; }
    Vec2 PixelSize() const { return pixelSize_; }
    // Null before SDL's game controller part has started (at the second PollEvents, or when asked to)
    // or when it could not start.
    const GamepadInput* gamepads() const { return gamepads_.get(); }
    void StartGamepads();
    SDL_Window* window() const { return window_; }
    // Counts the times the graphics device lost its textures, so the renderer can rebuild them.
    int RenderDeviceResets() const { return deviceResets_; }
    // Times the window asked to be drawn again whatever it shows (shown, uncovered, resized, restored).
    int WindowRedraws() const { return windowRedraws_; }

    // Queues an event in SDL as a device would; PollEvents picks it up. False when SDL refuses it.
    bool Simulate(const SimulatedInput& in);

  private:
    void RefreshWindowSize();
    void Translate(const SDL_Event& e, std::vector<InputEvent>& out);
    // Every held pointer is gone at once (focus, background, a device reset): forget what is held.
    void ForgetHeld();
    void CheckTouchDevices(std::vector<InputEvent>& out);

    SDL_Window* window_ = nullptr;
    Rect letterbox_{};
    Vec2 windowSize_{};
    Vec2 pixelSize_{};
    std::unique_ptr<GamepadInput> gamepads_;
    bool gamepadsAsked_ = false;
    int polls_ = 0;
    std::optional<Rect> safeAreaOverride_;
    std::string dataPath_;
    std::string language_;
    PlatformKind kind_ = PlatformKind::Desktop;
    std::set<int> keysHeld_;
    uint32_t mouseButtons_ = 0;
    std::map<int64_t, int64_t> fingerDevices_;  // finger held: its touch device
    std::set<int64_t> touchDevicesSeen_;
    int deviceResets_ = 0;
    int windowRedraws_ = 0;
    bool fullscreen_ = false;
    bool quit_ = false;
};

}  // namespace engine
