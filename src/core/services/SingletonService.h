#pragma once
// The single-instance base of the run-long services. The first copy created becomes the instance and
// survives scene changes; a later copy finds it and destroys its own object.
#include <string>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/scene/Script.h"

template <class T>
class SingletonService : public engine::Script {
  public:
    // The single T of the run, or nullptr when none exists.
    static T* Instance() {
        engine::Engine& eng = engine::Engine::Get();
        // The cache belongs to one run of the engine; another run (a test's next harness) looks again.
        if (!instance || instanceEngine != &eng || instance->gameObject().IsDestroyed()) {
            instance = eng.scenes.template FindObjectOfType<T>();
            instanceEngine = &eng;
        }
        if (!instance) {
            engine::Engine::Get().Log(std::string(T::kServiceName) + "is nothing");
            return nullptr;
        }
        return instance;
    }

  protected:
    // Steps 1 to 3 of every service's creation; false when this copy is a duplicate and has gone.
    bool ClaimInstance() {
        if (Instance() != static_cast<T*>(this)) {
            engine::Destroy(gameObject());
            return false;
        }
        engine::DontDestroyOnLoad(gameObject());
        return true;
    }

    void OnDestroy() override {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }

  private:
    static inline T* instance = nullptr;
    static inline engine::Engine* instanceEngine = nullptr;
};
