#include "driver/Runtime.h"

#include "art/AppIcon.h"
#include "art/CommonArt.h"
#include "art/sound/SoundExport.h"
#include "core/party/PartySettingsScript.h"
#include "core/services/Cup.h"
#include "core/services/MainManagerScript.h"
#include "core/services/Services.h"
#include "core/sound/SoundTypes.h"
#include "driver/GameCatalog.h"
#include "driver/SceneRegistry.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/SdlRenderer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

namespace driver {

namespace {

// The settings folder of this run: the one named on the command line, which must be a folder or be
// made one; else the user's data folder, the same for window and headless runs. With no such folder
// the settings live in memory (""), and the player is told so once.
std::string DataFolderFor(const std::string& given) {
    std::string error;
    if (!given.empty()) {
        if (!engine::PrepareDataFolder(given, error)) throw StartupError("--data-dir: " + error);
        return given;
    }
    const std::string dir = engine::DefaultDataFolder("tapparty", "tapparty");
    if (dir.empty()) {
        std::fprintf(stderr,
                     "tapparty: no home folder (XDG_DATA_HOME, HOME and the account's are unset); the "
                     "settings are kept in memory for this run\n");
        return {};
    }
    if (!engine::PrepareDataFolder(dir, error)) {
        std::fprintf(stderr, "tapparty: %s; the settings are kept in memory for this run\n", error.c_str());
        return {};
    }
    return dir;
}

std::optional<engine::Rect> ParseSafeArea(const std::string& s) {
    engine::Rect r;
    if (s.empty() || std::sscanf(s.c_str(), "%f,%f,%f,%f", &r.x, &r.y, &r.width, &r.height) != 4)
        return std::nullopt;
    return r;
}

}  // namespace

Runtime::Runtime(const RuntimeOptions& options) : options_(options) {
    Cup::Get().Reset();  // a run (a test's next harness) starts outside any cup
    if (options.headless) {
        // Like the window, the system's language unless one is asked for.
        std::string lang =
            options.language.empty() ? engine::SystemLanguageName() : engine::LanguageName(options.language);
        const std::string dir = DataFolderFor(options.dataDir);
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
        po.dataDir = DataFolderFor(options.dataDir);
        po.language = options.language;
        try {
            auto sp = std::make_unique<engine::SdlPlatform>(po);
            sp->SetIcon(*art::AppIcon(64));
            auto renderer = engine::SdlRenderer::CreateForWindow(*sp, options.windowDrawing);
            windowDrawing_ = renderer->TargetName();
            renderer_ = std::move(renderer);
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
    // A window shows its last picture until a new one comes: an unchanged frame costs only its gathering.
    if (renderer_) renderer_->skipUnchanged = !options.headless;
    if (renderer_) app_->engine().scenes.onUnloadUnused = [r = renderer_.get()] { r->ReleaseUnused(); };
    app_->engine().random.Seed(options.seed);
    app_->engine().focus.ringSprite = art::FocusRing();
    app_->engine().focus.squareRing = [](int side) { return art::RoundFocusRing(side); };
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
        // The game's effect list only: the party effects (the cup's fanfare) are outside the report's
        // "se", whose names stay those of that list.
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

void Runtime::ApplyComputerSeatsOption() {
    if (!options_.computerSeats) return;
    if (auto* party = eng().scenes.FindObjectOfType<PartySettingsScript>()) {
        party->Settings.computerPlayers = true;
        party->Settings.strength = *options_.computerSeats;
    }
}

void Runtime::StartAtTitle() {
    eng().scenes.LoadSceneNow(kTitleScene);
    ApplyComputerSeatsOption();
}

void Runtime::OpenMatch(int32_t mode, int players) {
    PlaceServicesIfMissing();
    MainManagerScript* mm = MainManagerScript::Instance();
    mm->GameMode = static_cast<EN_GAME_MODE>(mode);
    mm->PlayerCt = players;
    ApplyComputerSeatsOption();
    eng().scenes.LoadSceneNow(SceneNameOf(mode));
}

void Runtime::OpenScene(const std::string& name) {
    PlaceServicesIfMissing();
    ApplyComputerSeatsOption();
    eng().scenes.LoadSceneNow(name);
}

}  // namespace driver

namespace driver {

void Runtime::RunWindowFrame() {
    frameStart_ = std::chrono::steady_clock::now();
    app_->RunFrameRealTime();
}

void Runtime::WaitForNextFrame() {
    const int fps = eng().time.targetFrameRate > 0 ? eng().time.targetFrameRate : 30;
    std::this_thread::sleep_until(frameStart_ + std::chrono::microseconds(1'000'000 / fps));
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
