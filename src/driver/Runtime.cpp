#include "driver/Runtime.h"

#include "art/AppIcon.h"
#include "art/sound/SoundExport.h"
#include "core/services/MainManagerScript.h"
#include "core/services/Services.h"
#include "core/sound/SoundTypes.h"
#include "driver/SceneRegistry.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/SdlRenderer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

namespace driver {

namespace {

// The same folder SDL's preference path gives a window run, so headless runs share the settings.
std::string DefaultDataDir() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    std::filesystem::path dir = base / "tapparty" / "tapparty";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

std::optional<engine::Rect> ParseSafeArea(const std::string& s) {
    engine::Rect r;
    if (s.empty() || std::sscanf(s.c_str(), "%f,%f,%f,%f", &r.x, &r.y, &r.width, &r.height) != 4)
        return std::nullopt;
    return r;
}

}  // namespace

Runtime::Runtime(const RuntimeOptions& options) : options_(options) {
    if (options.headless) {
        // Like the window, the system's language unless one is asked for.
        std::string lang =
            options.language.empty() ? engine::SystemLanguageName() : engine::LanguageName(options.language);
        std::string dir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
        auto hp = std::make_unique<engine::HeadlessPlatform>(options.screen, dir, lang);
        if (auto safe = ParseSafeArea(options.safeArea)) hp->SetSafeArea(*safe);
        headless_ = hp.get();
        platform_ = std::move(hp);
        try {
            if (options.draw) renderer_ = engine::SdlRenderer::CreateHeadless(options.screen);
        } catch (const std::exception& e) {
            throw StartupError(e.what());
        }
    } else {
        engine::SdlPlatformOptions po;
        if (options.screen.x > 0 && options.windowSize) {
            po.windowWidth = static_cast<int>(options.screen.x);
            po.windowHeight = static_cast<int>(options.screen.y);
        }
        po.fullscreen = options.fullscreen;
        po.dataDir = options.dataDir;
        po.language = options.language;
        try {
            auto sp = std::make_unique<engine::SdlPlatform>(po);
            sp->SetIcon(*art::AppIcon(64));
            renderer_ = engine::SdlRenderer::CreateForWindow(*sp);
            platform_ = std::move(sp);
        } catch (const engine::NoDisplayError& e) {
            throw StartupError(e.what());
        } catch (const std::exception& e) {
            throw StartupError(e.what());
        }
    }
    app_ = std::make_unique<engine::App>(*platform_);
    app_->SetRenderer(renderer_.get());
    if (renderer_) renderer_->physicsDebug = options.physicsDebug;
    if (renderer_) app_->engine().scenes.onUnloadUnused = [r = renderer_.get()] { r->ReleaseUnused(); };
    app_->engine().random.Seed(options.seed);
    app_->drawEveryFrame = !options.headless;
    if (options.audio)
        audio_ = options.headless ? engine::AudioDevice::CreateHeadless(*app_)
                                  : engine::AudioDevice::Create(*app_);
    RegisterScenes(app_->engine().scenes);
}

Runtime::~Runtime() {
    // The scenes' sound sources detach from the device as they go, so the device outlives them.
    app_.reset();
    audio_.reset();
    renderer_.reset();
    platform_.reset();
}

std::map<std::string, int> Runtime::EffectCounts() const {
    std::map<std::string, int> out;
    if (!audio_ || !audio_->headless()) return out;
    for (const auto& s : audio_->startLog()) {
        if (!s.clip) continue;
        for (const char* name : kSeNames)
            if (s.clip->name() == name) ++out[name];
    }
    return out;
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

bool ExportSoundsTo(const std::string& dir) { return art::ExportSounds(dir); }

}  // namespace driver
