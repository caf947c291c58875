#pragma once
// Everything one run of the game needs, wired together: platform, frame loop, renderer, audio and
// scenes. Used by main (window or headless), by the tests' harness and by the benchmarks.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/party/PartySettings.h"

#include "core/services/GameMode.h"
#include "engine/App.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"

namespace driver {

// A start-up problem to tell the user about (no display, a missing asset); exit code 2.
class StartupError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct RuntimeOptions {
    bool headless = true;
    engine::Vec2 screen{640, 1136};  // headless screen, or the window's size when windowSize is set
    bool windowSize = false;
    bool fullscreen = false;
    std::string dataDir;   // empty: the platform's own folder
    std::string language;  // empty: the system's; "en" or "ja" otherwise
    uint64_t seed = 1;
    bool draw = false;  // create a renderer (headless: off-screen)
    bool audio = true;
    bool physicsDebug = false;
    std::string safeArea;  // "x,y,w,h" in pixels, headless only
    engine::WindowDrawing windowDrawing = engine::WindowDrawing::Auto;
    // Computer players in the empty seats at this strength for the run (not saved), whatever the
    // settings file says.
    std::optional<ComputerStrength> computerSeats;
};

class Runtime {
  public:
    explicit Runtime(const RuntimeOptions& options);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    engine::App& app() { return *app_; }
    engine::Engine& eng() { return app_->engine(); }
    engine::Platform& platform() { return *platform_; }
    engine::HeadlessPlatform* headless() { return headless_; }
    const RuntimeOptions& options() const { return options_; }
    engine::AudioDevice* audio() { return audio_.get(); }
    // Sound effects started so far, by name (headless runs keep a log of every start).
    std::map<std::string, int> EffectCounts() const;

    void StartAtTitle();
    // The services as the title places them, the selection written, then the match scene.
    void OpenMatch(int32_t mode, int players);
    void OpenScene(const std::string& name);

    // One frame in a window at real time, shown when drawn; WaitForNextFrame then waits for the next
    // frame at the target rate.
    void RunWindowFrame();
    void WaitForNextFrame();
    // How the window is drawn ("gpu" or "software"); none headless.
    const char* WindowDrawingUsed() const { return windowDrawing_; }
    // Saves the last drawn frame; prints the reason and returns false when it cannot.
    bool SaveScreenshot(const std::string& path);

  private:
    void PlaceServicesIfMissing();
    void ApplyComputerSeatsOption();

    RuntimeOptions options_;
    std::unique_ptr<engine::Platform> platform_;
    engine::HeadlessPlatform* headless_ = nullptr;
    std::unique_ptr<engine::App> app_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::AudioDevice> audio_;
    const char* windowDrawing_ = nullptr;
    std::chrono::steady_clock::time_point frameStart_{};
};

// Writes every sound of the game as a WAV file into dir.
bool ExportSoundsTo(const std::string& dir);

}  // namespace driver
