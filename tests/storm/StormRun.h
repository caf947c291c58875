#pragma once
// One storm: a match of one game at one player count, opened headless and stormed for a stretch of
// simulated time, its invariants looked at after every frame. Home leads back to game select, from
// where the storm opens the match again and goes on.
#include <cstdint>
#include <string>
#include <vector>

#include "core/services/GameMode.h"
#include "storm/MatchWatch.h"
#include "storm/TouchStorm.h"

namespace storm {

struct StormResult {
    int frames = 0;
    int restarts = 0;
    int homes = 0;
    StormCounts touches;
    WatchCounts watch;
    std::vector<std::string> broken;  // empty when every invariant held throughout
    std::string brokenAt;             // where the first fault showed, with the last touches before it
    double wallSeconds = 0;
};

StormResult RunStorm(EN_GAME_MODE mode, int players, double simulatedSeconds, uint64_t seed);

// One line for the test's output: what the storm did and saw.
std::string Summary(EN_GAME_MODE mode, int players, const StormResult& r);

// Whether the game's scene is in the build yet.
bool SceneRegistered(EN_GAME_MODE mode);

}  // namespace storm
