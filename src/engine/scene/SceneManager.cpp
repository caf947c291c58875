/*
 * Keeps two scenes alive, a persistent one and an active one, and replaces the active one by
 * running a registered builder. Load requests are only noted when made; EndOfFrame acts on them
 * after clearing out destroyed objects. An immediate load goes through SwitchTo, which frees the
 * old scene before building. A background load goes through Build and later Activate, so its scene
 * is built while the old one still exists.
 */
#include "engine/scene/SceneManager.h"

#include "engine/Engine.h"

namespace engine {

SceneManager::SceneManager()
    : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")), active_(std::make_unique<Scene>("")) {}

SceneManager::~SceneManager() {
    prepared_.reset();
    active_.reset();
    persistent_.reset();
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

void SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        if (Engine::HasCurrent())
            Engine::Get().Log("Scene '" + name + "' couldn't be loaded: it is not in the build");
        return;
    }
    // A second request in the same frame overwrites the first, so only the last one is loaded.
    pendingImmediate_ = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    if (!Has(name)) {
        if (Engine::HasCurrent())
            Engine::Get().Log("Scene '" + name + "' couldn't be loaded: it is not in the build");
        // This operation isn't stored, so EndOfFrame never advances it and isDone stays false.
        return op;
    }
    op->startedFrame_ = Engine::HasCurrent() ? Engine::Get().time.frameCount() : 0;
    pendingAsync_ = op;
    prepared_.reset();  // a load this one replaces
    return op;
}

void SceneManager::LoadSceneNow(const std::string& name) {
    if (!Has(name)) {
        if (Engine::HasCurrent())
            Engine::Get().Log("Scene '" + name + "' couldn't be loaded: it is not in the build");
        return;
    }
    SwitchTo(name);
}

// The whole tree moves: naming a child also keeps its parents and siblings.
void SceneManager::DontDestroyOnLoad(GameObject& obj) {
    GameObject* root = &obj;
    while (root->parent()) root = root->parent();
    if (&root->scene() == persistent_.get()) return;
    root->scene().MoveRootTo(*root, *persistent_);
}

GameObject* SceneManager::Find(const std::string& name) const {
    if (GameObject* g = persistent_->Find(name)) return g;
    return active_->Find(name);
}

void SceneManager::UnloadUnusedAssets() {
    if (onUnloadUnused) onUnloadUnused();
}

void SceneManager::EndOfFrame(int64_t frame, int64_t nowTicks) {
    // Timed destroys come first so that objects due now are collected in this same call, before
    // any switch.
    persistent_->RunTimedDestroys(nowTicks);
    active_->RunTimedDestroys(nowTicks);
    persistent_->CollectDestroyed();
    active_->CollectDestroyed();
    if (!pendingImmediate_.empty()) {
        std::string name;
        // Emptied before the switch, so a LoadScene called while the new scene wakes is kept for
        // the next end of frame.
        name.swap(pendingImmediate_);
        pendingAsync_.reset();
        prepared_.reset();
        SwitchTo(name);
        return;
    }
    if (pendingAsync_) {
        // The load reports 0.9 from the frame after it began, having built the scene then, and waits
        // there. The building (painting its pictures, making its objects) is the costly part of a
        // switch, so it is done while the old scene still shows.
        if (frame > pendingAsync_->startedFrame_ || pendingAsync_->progress >= 0.9f) {
            // A load begun in frame 10 does nothing in that frame's call, is built in frame 11 and
            // is switched in at frame 12 at the earliest.
            if (pendingAsync_->progress < 0.9f) {
                prepared_ = Build(pendingAsync_->sceneName_);
                pendingAsync_->progress = 0.9f;
                if (onScenePrepared) onScenePrepared();
            } else if (pendingAsync_->allowSceneActivation) {
                auto op = pendingAsync_;
                // Cleared before the switch, so a background load started by a waking script isn't
                // wiped; op keeps the finished one alive.
                pendingAsync_.reset();
                Activate(prepared_ ? std::move(prepared_) : Build(op->sceneName_));
                op->progress = 1;
                op->isDone = true;
            }
        }
    }
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name) {
    // Throws for an unknown name, so callers check Has beforehand. The copy keeps the builder
    // alive if it registers its own name again.
    auto builder = builders_.at(name);
    auto scene = std::make_unique<Scene>(name);
    scene->BeginBatch();
    builder(*scene);
    return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> built) {
    active_.reset();  // every object of the old scene goes, the survivors live in persistent_
    UnloadUnusedAssets();
    active_ = std::move(built);
    GameObject::NoteHitRootsChange();
    const std::string name = active_->name();
    history_.push_back(name);
    active_->EndBatch();
    if (onSceneLoaded) onSceneLoaded(name);
}

// Unlike Activate, this runs the builder with the new scene already in place as active().
void SceneManager::SwitchTo(const std::string& name) {
    auto builder = builders_.at(name);
    active_.reset();  // every object of the old scene goes, the survivors live in persistent_
    UnloadUnusedAssets();
    active_ = std::make_unique<Scene>(name);
    GameObject::NoteHitRootsChange();
    history_.push_back(name);
    active_->BeginBatch();
    builder(*active_);
    active_->EndBatch();
    if (onSceneLoaded) onSceneLoaded(name);
}

}  // namespace engine
