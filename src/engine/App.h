#pragma once
// The frame loop. RunFrame() runs exactly one frame and returns; whoever owns the App (main, the
// headless driver, tests, a browser) decides when the next one runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Platform.h"

namespace engine {

class Platform;
class Renderer;

class App {
  public:
    explicit App(Platform& platform);
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    Engine& engine() { return engine_; }

    // One frame of `frameTicks` of real time (clamped to a third of a second).
    void RunFrame(int64_t frameTicks);
    // One frame of the time since the previous one, as measured by the platform's clock.
    void RunFrameRealTime();
    static constexpr int64_t kHeadlessFrameTicks = GameTime::kTicksPerSecond / 30;

    void SetRenderer(Renderer* r);
    // Draws every frame (a window) or only when asked (headless).
    bool drawEveryFrame = true;
    void RequestDraw() { drawRequested_ = true; }
    bool DrewLastFrame() const { return drewLastFrame_; }

    // Run after each frame with the frame's real seconds (headless audio mixes in step this way).
    std::vector<std::function<void(double)>> frameEndHooks;
    // Run before a frame's events are handled (the driver's bots and tests inject input here).
    std::vector<std::function<void()>> frameStartHooks;
    bool QuitRequested() const;

    // CPU milliseconds of the last frame (its drawing included, the frame-end hooks not: those stand for
    // work a window does on other threads, such as mixing sound) and of its drawing alone (0 when the
    // frame was not drawn).
    double lastFrameMs = 0;
    double lastDrawMs = 0;

  private:
    void HandleEvents();
    // A key or gamepad button bound to an element: a finger held on the element's centre.
    void BoundFinger(int64_t id, GameObject* target, bool down);
    // Arrow keys, Enter, Space, Escape and Backspace when no seat has them: the menus' focus (true when
    // taken). `id` is the key's finger id.
    bool MenuKey(int key, bool down, int64_t id);
    // The d-pad: moves the focus (true when taken).
    bool MenuPadButton(const InputEvent& e);

    Engine engine_;
    int64_t lastNow_ = 0;
    bool drawRequested_ = false;
    bool drewLastFrame_ = false;
    std::vector<InputEvent> events_;
};

}  // namespace engine
