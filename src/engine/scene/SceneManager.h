#pragma once
// Scenes registered by name, loaded at once or in the background, and the objects that outlive them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

// A background load. Its progress stops at 0.9 until the switch is allowed, as engines do: the scene is
// built when the load reaches 0.9 (its objects wait, not yet awake, outside the loaded scenes), and the
// switch itself only swaps it in and wakes it.
class AsyncOperation {
  public:
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;

  private:
    friend class SceneManager;
    std::string sceneName_;
    int64_t startedFrame_ = 0;
};

class SceneManager {
  public:
    SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    void Register(const std::string& name, SceneBuilder builder);
    bool Has(const std::string& name) const { return builders_.count(name) > 0; }

    // Replaces the active scene at the end of the current frame.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Builds a scene right now (start-up, tests).
    void LoadSceneNow(const std::string& name);

    Scene& active() { return *active_; }
    const Scene& active() const { return *active_; }
    Scene& persistent() { return *persistent_; }
    void DontDestroyOnLoad(GameObject& obj);

    // End-of-frame work: remove destroyed objects, advance background loads, switch scenes.
    void EndOfFrame(int64_t frame, int64_t nowTicks);
    bool SwitchPending() const { return !pendingImmediate_.empty(); }

    template <class Fn>
    void ForEachScene(Fn&& fn) {
        fn(*persistent_);
        fn(*active_);
    }
    GameObject* Find(const std::string& name) const;
    template <class T>
    T* FindObjectOfType() const {
        if (T* t = persistent_->FindObjectOfType<T>()) return t;
        return active_->FindObjectOfType<T>();
    }

    // Names of the scenes in the order they were shown.
    const std::vector<std::string>& history() const { return history_; }
    std::function<void(const std::string&)> onSceneLoaded;
    // Called before a switch so caches (textures of the old scene) can be freed.
    std::function<void()> onUnloadUnused;
    // Called when a background load has built its scene, before the switch (App draws it ahead).
    std::function<void()> onScenePrepared;
    // Runs fn with the scene a background load has built standing in for the active one (drawing it
    // ahead of its switch); with none built, fn sees the loaded scenes as they are.
    template <class Fn>
    void ShowPreparedWhile(Fn&& fn) {
        if (!prepared_) return fn();
        std::swap(active_, prepared_);
        struct Back {
            SceneManager* m;
            ~Back() { std::swap(m->active_, m->prepared_); }
        } back{this};
        fn();
    }
    void UnloadUnusedAssets();

  private:
    void SwitchTo(const std::string& name);
    // Runs a scene's builder into a new scene whose batch is left open (nothing in it is awake yet).
    std::unique_ptr<Scene> Build(const std::string& name);
    // Replaces the active scene with a built one and wakes it.
    void Activate(std::unique_ptr<Scene> built);

    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::string pendingImmediate_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    std::unique_ptr<Scene> prepared_;  // built by the background load, waiting for its switch
    std::vector<std::string> history_;
};

}  // namespace engine
