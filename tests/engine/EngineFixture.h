#pragma once
// A bare engine on the headless platform, for tests of the engine layer alone.
#include <functional>
#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/Scene.h"

struct EngineFixture {
    engine::HeadlessPlatform platform{{640, 1136}, "/tmp"};
    engine::App app{platform};

    engine::Engine& eng() { return app.engine(); }
    engine::Scene& scene() { return eng().scenes.active(); }
    // Builds a scene from a function and makes it the active one.
    void Load(const std::string& name, std::function<void(engine::Scene&)> build) {
        eng().scenes.Register(name, std::move(build));
        eng().scenes.LoadSceneNow(name);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame(engine::App::kHeadlessFrameTicks);
    }
};
