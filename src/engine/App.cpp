#include "engine/App.h"

#include <chrono>

#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

App::App(Platform& platform) : engine_(platform) { lastNow_ = platform.NowTicks(); }

App::~App() = default;

bool App::QuitRequested() const { return engine_.platform.QuitRequested(); }

void App::RunFrameRealTime() {
    int64_t now = engine_.platform.NowTicks();
    int64_t dt = now - lastNow_;
    lastNow_ = now;
    RunFrame(dt);
}

void App::HandleEvents() {
    Platform& p = engine_.platform;
    events_.clear();
    p.PollEvents(events_);
    Vec2 screen = p.ScreenSize();
    SceneManager& scenes = engine_.scenes;
    for (const InputEvent& e : events_) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                engine_.events.PointerDown(scenes, e.pointerId, e.position, screen);
                break;
            case InputEvent::Type::PointerMove:
                engine_.events.PointerMove(e.pointerId, e.position);
                break;
            case InputEvent::Type::PointerUp:
                engine_.events.PointerUp(scenes, e.pointerId, e.position, screen);
                break;
            case InputEvent::Type::KeyDown:
            case InputEvent::Type::KeyUp: {
                auto& bindings = scenes.active().keyFingers;
                auto it = bindings.find(e.key);
                if (it == bindings.end()) break;
                const int64_t id = (int64_t{1} << 40) + e.key;  // keys never share an id with a finger
                if (e.type == InputEvent::Type::KeyUp) {
                    engine_.events.PointerUp(scenes, id, engine_.events.IsHeld(id) ? e.position : Vec2{},
                                             screen);
                    break;
                }
                if (engine_.events.IsHeld(id) || !it->second->activeInHierarchy()) break;  // key repeat
                if (auto pos = ScreenCenterOf(*it->second, screen)) {
                    engine_.events.PointerDown(scenes, id, *pos, screen);
                    engine_.events.PointerMove(id, *pos);
                }
                break;
            }
            case InputEvent::Type::FocusLost:
            case InputEvent::Type::DeviceReset:
                engine_.events.ReleaseAll(scenes, screen);
                break;
            case InputEvent::Type::Quit:
                break;
        }
    }
}

void App::RunFrame(int64_t frameTicks) {
    GameTime& time = engine_.time;
    time.BeginFrame(frameTicks);
    for (auto& hook : frameStartHooks) hook();
    SceneManager& scenes = engine_.scenes;

    HandleEvents();
    scenes.ForEachScene([](Scene& s) { s.RunStarts(); });

    const int steps = time.TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        time.inFixedStep = true;
        scenes.ForEachScene([](Scene& s) { s.RunFixedUpdates(); });
        scenes.ForEachScene([&](Scene& s) { s.StepSystems(time.fixedDeltaTime()); });
        time.inFixedStep = false;
    }

    scenes.ForEachScene([](Scene& s) { s.RunUpdates(); });
    engine_.routines.ResumeDue();
    engine_.tweens.Advance();
    scenes.EndOfFrame(time.frameCount(), time.totalScaledTicks());

    drewLastFrame_ = false;
    if (engine_.renderer && (drawEveryFrame || drawRequested_)) {
        auto t0 = std::chrono::steady_clock::now();
        engine_.renderer->RenderFrame(scenes, engine_.platform.ScreenSize());
        lastDrawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        drewLastFrame_ = true;
    }
    drawRequested_ = false;
    const double seconds = GameTime::TicksToSeconds(
        frameTicks > GameTime::kMaxFrameTicks ? GameTime::kMaxFrameTicks : frameTicks);
    for (auto& hook : frameEndHooks) hook(seconds);
}

}  // namespace engine
