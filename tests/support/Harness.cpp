/*
 * Wraps a headless driver::Runtime so that a test can open a scene, inject touches and step frames
 * by hand. The constructor settles the data folder first, since the runtime is built with its
 * path. Touches go to the headless platform and take effect as frames run, so input is followed by
 * RunFrames or one of the helpers built on it. Sounds are read back from the audio device's start
 * log, counted from a mark that ClearSounds moves.
 */
#include "support/Harness.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "driver/Runtime.h"
#include "engine/ui/UiGeometry.h"

namespace harness {

namespace {
std::string MakeTempDir() {
    // mkdtemp replaces the six X characters in place, so the path has to be a writable string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "tapparty-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return "/tmp";
    return tmpl;
}

driver::RuntimeOptions ToRuntime(const Options& o, const std::string& dir) {
    driver::RuntimeOptions r;
    r.headless = true;
    r.screen = o.screen;
    r.dataDir = dir;
    // Only the exact text "Japanese" selects "ja"; any other value runs in English.
    r.language = o.language == "Japanese" ? "ja" : "en";
    r.seed = o.seed;
    r.audio = o.withAudio;
    return r;
}
}  // namespace

// Defined here so that the header needs no more than a forward declaration of driver::Runtime. The
// destructor has to stay in this file too, where Impl is complete.
struct Harness::Impl {
    std::unique_ptr<driver::Runtime> runtime;
};

Harness::Harness(Options options) : options_(std::move(options)) {
    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        dataDir_ = MakeTempDir();
        ownsDataDir_ = true;
    }
    impl_ = std::make_unique<Impl>();
    impl_->runtime = std::make_unique<driver::Runtime>(ToRuntime(options_, dataDir_));
}

Harness::~Harness() {
    // The runtime goes first, so that it is no longer using the data folder when that is deleted.
    impl_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

engine::App& Harness::app() { return impl_->runtime->app(); }
// Dereferencing headless() relies on ToRuntime having set the headless option.
engine::HeadlessPlatform& Harness::platform() { return *impl_->runtime->headless(); }
driver::Runtime& Harness::runtime() { return *impl_->runtime; }

void Harness::StartAtTitle() { impl_->runtime->StartAtTitle(); }
void Harness::OpenMatch(EN_GAME_MODE mode, int players) { impl_->runtime->OpenMatch(mode, players); }
void Harness::OpenScene(const std::string& name) { impl_->runtime->OpenScene(name); }

void Harness::RunFrames(int n) {
    for (int i = 0; i < n; ++i) app().RunFrame(engine::App::kHeadlessFrameTicks);
}

// Thirty frames make a second, rounded to the nearest frame: 0.25 seconds is 7.5, plus 0.5 gives 8
// frames.
void Harness::RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 30 + 0.5)); }

// The predicate is not tried before the first frame. When time runs out it is evaluated once more,
// so 2 seconds means 60 frames and up to 61 calls; a predicate with side effects must allow for
// that.
bool Harness::RunUntil(const std::function<bool()>& pred, double maxSeconds) {
    int frames = static_cast<int>(maxSeconds * 30 + 0.5);
    for (int i = 0; i < frames; ++i) {
        RunFrames(1);
        if (pred()) return true;
    }
    return pred();
}

void Harness::Press(int64_t finger, engine::Vec2 screen) { platform().TouchDown(finger, screen); }
void Harness::Release(int64_t finger, engine::Vec2 screen) { platform().TouchUp(finger, screen); }
void Harness::Press(int64_t finger, const engine::GameObject& element) { Press(finger, ScreenPos(element)); }
void Harness::Release(int64_t finger, const engine::GameObject& element) {
    Release(finger, ScreenPos(element));
}

void Harness::Tap(const engine::GameObject& element, int64_t finger) {
    // Taken once, so the release lands where the press did even if the element moves during the
    // frame between.
    engine::Vec2 p = ScreenPos(element);
    Press(finger, p);
    RunFrames(1);
    Release(finger, p);
    RunFrames(1);
}

engine::Vec2 Harness::ScreenPos(const engine::GameObject& element) {
    // An element without a screen centre yields (-1, -1), a point outside the screen.
    return engine::ScreenCenterOf(element, platform().ScreenSize()).value_or(engine::Vec2{-1, -1});
}

engine::GameObject* Harness::Find(const std::string& name) { return eng().scenes.Find(name); }

int Harness::SoundCount(EN_SE_SYSTEM se) const {
    int n = 0;
    for (const auto& s : SoundsStarted())
        if (s == kSeNames[se]) ++n;
    return n;
}

std::vector<std::string> Harness::SoundsStarted() const {
    std::vector<std::string> out;
    // A run without an audio device reports no sounds rather than failing.
    engine::AudioDevice* dev = impl_->runtime->audio();
    if (!dev) return out;
    const auto& log = dev->startLog();
    for (size_t i = soundMark_; i < log.size(); ++i)
        if (log[i].clip) out.push_back(log[i].clip->name());
    return out;
}

void Harness::ClearSounds() {
    engine::AudioDevice* dev = impl_->runtime->audio();
    // The log itself is left alone; with 5 entries the mark becomes 5 and later reads begin at
    // index 5.
    soundMark_ = dev ? dev->startLog().size() : 0;
}

}  // namespace harness
