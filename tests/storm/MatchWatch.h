#pragma once
// The match framework's invariants, looked at after every frame of a storm: game time runs unless the
// pause view is up; every tap effect is gone once its time is over and the scene holds no more than
// its own objects besides; no pad looks held and no piece steers once no finger is down; the engine
// holds no press the fingers have let go of; the services stay as they are; and a restarted or
// reopened scene holds exactly the objects it held at its first start.
#include <cstdint>
#include <string>
#include <vector>

#include "core/services/GameMode.h"
#include "storm/EffectClock.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace harness {
class Harness;
}
class ControllerScript;
class DialogScript;

namespace storm {

struct WatchCounts {
    int starts = 0;  // the first start, restarts and reopenings
    int pauses = 0;
    int results = 0;
    size_t firstStartObjects = 0;
    size_t maxObjects = 0;
    size_t maxOwnObjectsBeyondStart = 0;  // live objects past the first start's, timed effects aside
    size_t maxTapEffects = 0;
    size_t maxRoutines = 0;
    std::string timedEffects;  // the effects of a fixed life seen, with their lives
};

class MatchWatch {
  public:
    // Objects a match may hold beyond its first start's, besides effects of a fixed life (its pieces
    // in play, effects still being learnt).
    static constexpr size_t kOwnObjectAllowance = 300;
    // Routines running at once beyond one per tap effect pair.
    static constexpr size_t kRoutineAllowance = 400;

    MatchWatch(harness::Harness& h, EN_GAME_MODE mode, int players);

    // The match scene has been built and has run one frame without touches. The first call records
    // its shape; later ones (restarts, reopening after home) must find the same.
    void SceneStarted();
    // After every frame of the match scene; `fingersDown` is how many fingers the storm holds.
    void AfterFrame(int fingersDown);
    // After a frame that ended outside the match (on the way home).
    void AfterFrameOutside();

    const std::vector<std::string>& broken() const { return broken_; }
    const WatchCounts& counts() const { return counts_; }

  private:
    void Break(const std::string& what);
    bool PauseViewShown() const;

    harness::Harness& h_;
    EN_GAME_MODE mode_;
    int players_;
    std::vector<std::string> firstShape_;
    size_t persistentObjects_ = 0;
    ControllerScript* controller_ = nullptr;
    DialogScript* dialog_ = nullptr;
    EffectClock clock_;
    bool wasPaused_ = false;
    bool wasResult_ = false;
    std::vector<std::string> broken_;
    WatchCounts counts_;
};

// Every object of a scene as "path|shown" (shown: its own active flag), sorted.
std::vector<std::string> SceneShape(const engine::Scene& scene);

}  // namespace storm
