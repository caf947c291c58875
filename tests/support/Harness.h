#pragma once
// Boots the real game headless in a temporary data folder with a fixed seed, for tests and benchmarks:
// open a scene, touch the screen where a player would, run frames, then look at fields, labels and sounds.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/services/GameMode.h"
#include "core/sound/SoundTypes.h"
#include "engine/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/Scene.h"

namespace driver {
class Runtime;
}

namespace harness {

struct Options {
    engine::Vec2 screen{640, 1136};
    uint64_t seed = 1;
    std::string language = "English";
    std::string dataDir;  // empty: a fresh temporary folder, removed afterwards
    bool withAudio = true;
};

class Harness {
  public:
    explicit Harness(Options options = {});
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;
    ~Harness();

    engine::App& app();
    // The run's wiring, for the driver's own players (driver::AutoplayDirector).
    driver::Runtime& runtime();
    engine::Engine& eng() { return app().engine(); }
    engine::HeadlessPlatform& platform();
    engine::Scene& scene() { return eng().scenes.active(); }
    const std::string& dataDir() const { return dataDir_; }

    // The title scene, as the game starts.
    void StartAtTitle();
    // The services as the title scene places them, the selection written, then the match scene.
    void OpenMatch(EN_GAME_MODE mode, int players);
    // Any registered scene by name, with the services in place.
    void OpenScene(const std::string& name);

    void RunFrames(int n);
    void RunSeconds(double seconds);
    // Runs until pred() holds (checked after each frame) or the time runs out; true if it held.
    bool RunUntil(const std::function<bool()>& pred, double maxSeconds);

    // Touches at screen pixels (origin top-left), delivered in the next frame.
    void Press(int64_t finger, engine::Vec2 screen);
    void Release(int64_t finger, engine::Vec2 screen);
    void Press(int64_t finger, const engine::GameObject& element);
    void Release(int64_t finger, const engine::GameObject& element);
    // Press, run one frame, release, run one frame.
    void Tap(const engine::GameObject& element, int64_t finger = 99);
    engine::Vec2 ScreenPos(const engine::GameObject& element);

    engine::GameObject* Find(const std::string& name);  // active objects of the loaded scenes
    template <class T>
    T* FindScript() {
        return eng().scenes.FindObjectOfType<T>();
    }

    // Sound effects started since the harness began (or since ClearSounds), by the audio log.
    int SoundCount(EN_SE_SYSTEM se) const;
    std::vector<std::string> SoundsStarted() const;
    void ClearSounds();

  private:
    Options options_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    size_t soundMark_ = 0;
};

}  // namespace harness
