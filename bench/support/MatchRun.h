#pragma once
// A whole match of the real game, headless, with a bot on every seat: the benchmarks' way to reach
// steady play (after the how-to-play overlay and the countdown, before any result) and to stay in it,
// starting the match again whenever it ends.
#include <memory>
#include <string>
#include <vector>

#include "core/services/GameMode.h"
#include "driver/Autoplay.h"
#include "driver/CommandLine.h"
#include "driver/Runtime.h"

namespace bench {

// A game the benchmarks can play: its scene and its seat bot are in the build.
struct MatchGame {
    EN_GAME_MODE mode;
    std::string name;  // "TapBattle" ...
    std::string arg;   // "tap" ..., as --game takes it
};
// The six games in mode order, each with whether it is in this build.
struct GameAvailability {
    MatchGame game;
    bool available;
};
std::vector<GameAvailability> AllGames();

struct MatchRunOptions {
    int players = 6;
    bool draw = false;  // software drawing of every frame at 640 x 1136
    uint64_t seed = 1;
};

class MatchRun {
  public:
    MatchRun(const MatchGame& game, MatchRunOptions options = {});
    MatchRun(const MatchRun&) = delete;
    MatchRun& operator=(const MatchRun&) = delete;
    ~MatchRun();

    driver::Runtime& runtime() { return *runtime_; }
    engine::App& app() { return runtime_->app(); }
    engine::Scene& scene() { return runtime_->eng().scenes.active(); }

    // One frame with the bots at their pads (the bots' own work is before the frame and not in its
    // figures); returns the frame's CPU milliseconds.
    double Frame();
    // Play has begun (the countdown is a second behind), no result has been shown and the match scene
    // is the one loaded.
    bool InSteadyPlay() const;
    // Runs frames until steady play, opening the match again first when it is over.
    void ToSteadyPlay();
    // The match scene from the start: services in place, a fresh tutorial.
    void Restart();
    int restarts() const { return restarts_; }

  private:
    MatchGame game_;
    MatchRunOptions options_;
    std::string dataDir_;
    driver::CommandLine cmd_;
    std::unique_ptr<driver::Runtime> runtime_;
    std::unique_ptr<driver::AutoplayDirector> autoplay_;
    int restarts_ = -1;
};

// Nearest-rank percentile of some samples (p from 0 to 1).
double Percentile(std::vector<double> samples, double p);

}  // namespace bench
