/*
 * Plays bot matches headless in a runtime of their own and steps them frame by frame, so a caller
 * can time frames from the middle of play. The constructor builds the runtime and opens the first
 * match; ToSteadyPlay then drives Frame until InSteadyPlay holds. Progress is read from the shared
 * MatchStats, which Restart clears, so two runs alive at once would mix their figures.
 */
#include "support/MatchRun.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "driver/BotRegistry.h"
#include "driver/GameCatalog.h"
#include "match/MatchStats.h"

namespace bench {

namespace {

// The countdown after the overlay lasts three seconds; play is under way a second later.
constexpr double kSteadyAfterTutorialSeconds = 4;
// A match that is still not in play after this long has stopped somewhere.
constexpr int kMaxFramesToPlay = 30 * 60;

std::string MakeTempDir() {
    // mkdtemp replaces the X's in place, so tmpl then holds the real directory name.
    std::string tmpl = (std::filesystem::temp_directory_path() / "tapparty-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return "/tmp";
    return tmpl;
}

}  // namespace

std::vector<GameAvailability> AllGames() {
    // A throwaway run knows which scenes the build registers.
    std::vector<GameAvailability> out;
    driver::RuntimeOptions o;
    o.audio = false;
    o.dataDir = "/tmp";
    driver::Runtime probe(o);
    for (const GameEntry& entry : driver::Games()) {
        MatchGame g{entry.mode, entry.reportName, entry.commandName};
        const bool available = probe.eng().scenes.Has(entry.sceneName) && driver::BotFactoryFor(entry.mode);
        out.push_back({g, available});
    }
    return out;
}

MatchRun::MatchRun(const MatchGame& game, MatchRunOptions options)
    : game_(game), options_(options), dataDir_(MakeTempDir()) {
    cmd_.headless = true;
    cmd_.game = game.arg;
    cmd_.players = options.players;
    cmd_.autoplay = driver::Autoplay::Play;
    cmd_.seed = options.seed;
    cmd_.drawAll = options.draw;
    driver::RuntimeOptions o;
    o.headless = true;
    o.dataDir = dataDir_;
    o.language = "en";
    o.seed = options.seed;
    o.draw = options.draw;
    runtime_ = std::make_unique<driver::Runtime>(o);
    runtime_->app().drawEveryFrame = options.draw;
    Restart();
}

MatchRun::~MatchRun() {
    // Both must be gone before their data folder is deleted, the director first because it was
    // built on the runtime.
    autoplay_.reset();
    runtime_.reset();
    std::error_code ec;
    if (dataDir_ != "/tmp") std::filesystem::remove_all(dataDir_, ec);
}

void MatchRun::Restart() {
    autoplay_.reset();
    MatchStats::Get().Reset();
    runtime_->OpenMatch(game_.mode, options_.players);
    autoplay_ = std::make_unique<driver::AutoplayDirector>(*runtime_, cmd_);
    // The count starts at -1, so the constructor's own call brings it to 0.
    ++restarts_;
}

double MatchRun::Frame() {
    autoplay_->BeforeFrame();
    runtime_->app().RunFrame(engine::App::kHeadlessFrameTicks);
    return runtime_->app().lastFrameMs;
}

bool MatchRun::InSteadyPlay() const {
    const MatchStats& m = MatchStats::Get();
    if (!m.tutorialEndSeconds || m.resultViews > 0 || autoplay_->Finished()) return false;
    engine::Engine& eng = runtime_->eng();
    if (eng.scenes.active().name() != driver::SceneNameOf(game_.mode)) return false;
    // With the overlay closed at 7.5 seconds, this turns true at 11.5.
    return eng.time.unscaledTime() >= *m.tutorialEndSeconds + kSteadyAfterTutorialSeconds;
}

void MatchRun::ToSteadyPlay() {
    // The second attempt reopens the match if the first ended in a result; if the first merely
    // used up its 1800 frames, the same match goes on. Both can fall short, so callers that depend
    // on steady play have to check InSteadyPlay.
    for (int attempt = 0; attempt < 2 && !InSteadyPlay(); ++attempt) {
        const MatchStats& m = MatchStats::Get();
        if (m.resultViews > 0 || autoplay_->Finished() ||
            runtime_->eng().scenes.active().name() != driver::SceneNameOf(game_.mode))
            Restart();
        for (int i = 0; i < kMaxFramesToPlay && !InSteadyPlay(); ++i) {
            Frame();
            if (MatchStats::Get().resultViews > 0) break;  // over before it was ever steady: again
        }
    }
}

double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // Ten samples at p = 0.95 give ceil(9.5) = 10, so index 9; p = 0 is raised to rank 1, the
    // smallest sample.
    const auto k = static_cast<size_t>(std::max(1.0, std::ceil(p * static_cast<double>(samples.size()))));
    return samples[std::min(k, samples.size()) - 1];
}

}  // namespace bench
