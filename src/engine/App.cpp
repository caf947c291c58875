#include "engine/App.h"

#include <optional>

#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/time/CpuClock.h"
#include "engine/time/ScopedTimer.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

App::App(Platform& platform) : engine_(platform) { lastNow_ = platform.NowTicks(); }

void App::SetRenderer(Renderer* r) {
    engine_.renderer = r;
    // A scene loaded in the background is drawn once, unseen, as soon as it is built, so that its
    // pictures' textures, sized and tinted copies and labels are made before its switch: the switch
    // then costs the new scene's frame alone.
    engine_.scenes.onScenePrepared = [this] {
        if (!engine_.renderer || !drawEveryFrame) return;
        engine_.scenes.ShowPreparedWhile(
            [this] { engine_.renderer->Prepare(engine_.scenes, engine_.platform.ScreenSize()); });
    };
}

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
                engine_.focus.HideRing();  // a touch or a click: back to touch play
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
                const int64_t id = (int64_t{1} << 40) + e.key;  // keys never share an id with a finger
                if (it == bindings.end() && MenuKey(e.key, e.type == InputEvent::Type::KeyDown, id)) break;
                BoundFinger(id, it == bindings.end() ? nullptr : it->second,
                            e.type == InputEvent::Type::KeyDown);
                break;
            }
            case InputEvent::Type::GamepadDown:
            case InputEvent::Type::GamepadUp: {
                auto& bindings = scenes.active().gamepadFingers;
                auto it = bindings.find({e.gamepad, e.button});
                // Above the keys' ids; a few per gamepad, one for each kind of button.
                const int64_t id =
                    (int64_t{1} << 41) + int64_t{e.gamepad} * 4 + static_cast<int64_t>(e.button);
                if (MenuPadButton(e)) break;
                BoundFinger(id, it == bindings.end() ? nullptr : it->second,
                            e.type == InputEvent::Type::GamepadDown);
                if (e.button != GamepadButton::Face) break;
                // A face button is the seat's finger wherever it has something to press; where it has
                // not (a menu, a view over the pads), A presses the focused button and B goes back.
                const int64_t menuId = (int64_t{1} << 42) + e.gamepad;
                if (e.type == InputEvent::Type::GamepadUp) {
                    engine_.focus.Up(scenes, engine_.events, screen, menuId);
                } else if (!engine_.events.IsHeld(id)) {
                    if (e.faceButton == ControllerButton::A)
                        engine_.focus.PressDown(scenes, engine_.events, screen, menuId);
                    if (e.faceButton == ControllerButton::B)
                        engine_.focus.BackDown(scenes, engine_.events, screen, menuId);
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

bool App::MenuKey(int key, bool down, int64_t id) {
    Platform& p = engine_.platform;
    // A phone's or tablet's keys are not for the menus (Android's back key quits there).
    if (p.Kind() == PlatformKind::Android || p.Kind() == PlatformKind::IPhone) return false;
    FocusNavigator& focus = engine_.focus;
    SceneManager& scenes = engine_.scenes;
    const Vec2 screen = p.ScreenSize();
    std::optional<FocusMove> move;
    switch (key) {
        case Key::Left:
            move = FocusMove::Left;
            break;
        case Key::Right:
            move = FocusMove::Right;
            break;
        case Key::Up:
            move = FocusMove::Up;
            break;
        case Key::Down:
            move = FocusMove::Down;
            break;
        case Key::Enter:
        case Key::KeypadEnter:
        case Key::Space:
            if (down) {
                focus.PressDown(scenes, engine_.events, screen, id);
            } else {
                focus.Up(scenes, engine_.events, screen, id);
            }
            return true;
        case Key::Escape:
        case Key::Backspace:
            if (down) {
                focus.BackDown(scenes, engine_.events, screen, id);
            } else {
                focus.Up(scenes, engine_.events, screen, id);
            }
            return true;
        default:
            return false;
    }
    if (down) focus.Move(scenes, engine_.events, screen, *move);
    return true;
}

bool App::MenuPadButton(const InputEvent& e) {
    std::optional<FocusMove> move;
    switch (e.button) {
        case GamepadButton::Up:
            move = FocusMove::Up;
            break;
        case GamepadButton::Down:
            move = FocusMove::Down;
            break;
        case GamepadButton::Left:
            move = FocusMove::Left;
            break;
        case GamepadButton::Right:
            move = FocusMove::Right;
            break;
        default:
            return false;
    }
    if (e.type == InputEvent::Type::GamepadDown)
        engine_.focus.Move(engine_.scenes, engine_.events, engine_.platform.ScreenSize(), *move);
    return true;
}

void App::BoundFinger(int64_t id, GameObject* target, bool down) {
    SceneManager& scenes = engine_.scenes;
    const Vec2 screen = engine_.platform.ScreenSize();
    std::optional<Vec2> centre;
    if (target && target->activeInHierarchy()) centre = ScreenCenterOf(*target, screen);
    if (!down) {
        // Lifted where it was held, so a bound button counts as clicked; also when the binding went.
        engine_.events.PointerUp(scenes, id, centre.value_or(Vec2{}), screen);
        return;
    }
    if (engine_.events.IsHeld(id) || !centre) return;  // a repeat, or nothing shown to press
    engine_.events.PointerDown(scenes, id, *centre, screen);
    engine_.events.PointerMove(id, *centre);
}

void App::RunFrame(int64_t frameTicks) {
    GameTime& time = engine_.time;
    time.BeginFrame(frameTicks);
    for (auto& hook : frameStartHooks) hook();
    lastFrameMs = 0;
    lastDrawMs = 0;
    drewLastFrame_ = false;
    {
        const ScopedTimer frameTimer(&lastFrameMs, ThreadCpuMs);
        SceneManager& scenes = engine_.scenes;

        // Scripts start before the frame's touches are delivered, so no handler ever reaches a script
        // whose Start has not run yet (a confirm pressed in a scene's first frame); objects that the
        // touches create start right after.
        scenes.ForEachScene([](Scene& s) { s.RunStarts(); });
        HandleEvents();
        scenes.ForEachScene([](Scene& s) { s.RunStarts(); });

        const int steps = time.TakeFixedSteps();
        StepProfile& profile = engine_.stepProfile;
        for (int i = 0; i < steps; ++i) {
            const ScopedTimer stepTimer(profile.enabled ? &profile.fixedStepMs : nullptr);
            time.inFixedStep = true;
            {
                const ScopedTimer scriptsTimer(profile.enabled && profile.parts ? &profile.scriptsMs
                                                                                : nullptr);
                scenes.ForEachScene([](Scene& s) { s.RunFixedUpdates(); });
            }
            scenes.ForEachScene([&](Scene& s) { s.StepSystems(time.fixedDeltaTime()); });
            time.inFixedStep = false;
            if (profile.enabled) ++profile.steps;
        }

        scenes.ForEachScene([](Scene& s) { s.RunUpdates(); });
        engine_.routines.ResumeDue();
        engine_.tweens.Advance();
        scenes.EndOfFrame(time.frameCount(), time.totalScaledTicks());
        engine_.focus.UpdateRing(scenes, engine_.events, engine_.platform.ScreenSize());

        if (engine_.renderer && (drawEveryFrame || drawRequested_)) {
            const ScopedTimer drawTimer(&lastDrawMs, ThreadCpuMs);
            engine_.renderer->RenderFrame(scenes, engine_.platform.ScreenSize());
            drewLastFrame_ = true;
        }
        drawRequested_ = false;
    }
    const double seconds = GameTime::TicksToSeconds(
        frameTicks > GameTime::kMaxFrameTicks ? GameTime::kMaxFrameTicks : frameTicks);
    for (auto& hook : frameEndHooks) hook(seconds);
}

}  // namespace engine
