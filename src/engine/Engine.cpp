#include "engine/Engine.h"

#include <cstdio>
#include <stdexcept>

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(Platform& p)
    : sceneStore_(std::make_unique<SceneManager>()), scenes(*sceneStore_), platform(p), previous_(g_current) {
    g_current = this;
}

Engine::~Engine() {
    // Objects go first, while the routines and tweens that refer to them still exist.
    sceneStore_.reset();
    g_current = previous_;
}

Engine& Engine::Get() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::Log(const std::string& line) const {
    if (logEnabled) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace engine
