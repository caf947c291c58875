#include "driver/Runtime.h"

#include "core/services/MainManagerScript.h"
#include "core/services/Services.h"
#include "driver/SceneRegistry.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace driver {

Runtime::Runtime(const RuntimeOptions& options) : options_(options) {
    std::string lang = options.language == "ja" ? "Japanese" : "English";
    auto hp = std::make_unique<engine::HeadlessPlatform>(options.screen, options.dataDir, lang);
    headless_ = hp.get();
    platform_ = std::move(hp);
    app_ = std::make_unique<engine::App>(*platform_);
    app_->engine().random.Seed(options.seed);
    app_->drawEveryFrame = !options.headless;
    RegisterScenes(app_->engine().scenes);
}

Runtime::~Runtime() {
    app_.reset();
    platform_.reset();
}

void Runtime::PlaceServicesIfMissing() {
    engine::SceneManager& scenes = eng().scenes;
    if (scenes.persistent().FindObjectOfType<MainManagerScript>()) return;
    // The services live in the title scene; a scene opened directly gets the same ones.
    engine::Scene& keep = scenes.persistent();
    keep.BeginBatch();
    PlaceServices(keep);
    keep.EndBatch();
}

void Runtime::StartAtTitle() { eng().scenes.LoadSceneNow(kTitleScene); }

void Runtime::OpenMatch(int32_t mode, int players) {
    PlaceServicesIfMissing();
    MainManagerScript* mm = MainManagerScript::Instance();
    mm->GameMode = static_cast<EN_GAME_MODE>(mode);
    mm->PlayerCt = players;
    eng().scenes.LoadSceneNow(SceneNameOf(mode));
}

void Runtime::OpenScene(const std::string& name) {
    PlaceServicesIfMissing();
    eng().scenes.LoadSceneNow(name);
}

}  // namespace driver

namespace driver {

void Runtime::RunWindowFrame() {
    using clock = std::chrono::steady_clock;
    auto start = clock::now();
    app_->RunFrameRealTime();
    int fps = eng().time.targetFrameRate > 0 ? eng().time.targetFrameRate : 30;
    auto next = start + std::chrono::microseconds(1'000'000 / fps);
    std::this_thread::sleep_until(next);
}

bool Runtime::SaveScreenshot(const std::string& path) {
    if (!renderer_) {
        std::fprintf(stderr, "tapparty: no renderer to take a screenshot with\n");
        return false;
    }
    std::string error;
    if (!renderer_->SavePng(path, error)) {
        std::fprintf(stderr, "tapparty: could not save %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool ExportSoundsTo(const std::string& dir) {
    std::fprintf(stderr, "tapparty: exporting sounds to %s is not available in this build\n", dir.c_str());
    return false;
}

}  // namespace driver
