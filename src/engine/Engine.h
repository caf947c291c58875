#pragma once
// The engine's shared state for one run: clocks, routines, tweens, scenes, input and the services
// the platform provides. Exactly one Engine is current at a time (App creates it).
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/GameTime.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/StepProfile.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"

namespace engine {

class Platform;
class AudioDevice;
class Renderer;

class Engine {
  public:
    explicit Engine(Platform& platform);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Get();
    static bool HasCurrent();

  private:
    std::unique_ptr<SceneManager> sceneStore_;

  public:
    GameTime time;
    RoutineRunner routines{time};
    TweenManager tweens{time};
    SceneManager& scenes;
    EventSystem events;
    FocusNavigator focus;
    Random random;
    Platform& platform;
    AudioDevice* audio = nullptr;
    Renderer* renderer = nullptr;
    StepProfile stepProfile;

    // The log can be switched off for the whole run.
    bool logEnabled = true;
    void Log(const std::string& line) const;

  private:
    Engine* previous_ = nullptr;
};

}  // namespace engine
