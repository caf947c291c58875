#pragma once
// Each game's own invariants, looked at after every frame of a storm. A game whose code is not in the
// tree yet has no probe beyond the framework's; its scene is not registered either, so the storm skips
// it anyway.
#include <string>
#include <vector>

#include "core/services/GameMode.h"

namespace engine {
class Scene;
}

namespace storm {

struct ProbeContext {
    engine::Scene& scene;
    int players = 1;
    // No finger holds anything on the screen: no pad is pressed, so no human's piece may steer.
    bool nothingHeld = false;
};

// Adds one line to `broken` for every invariant of the game that does not hold.
void ProbeGame(EN_GAME_MODE mode, const ProbeContext& ctx, std::vector<std::string>& broken);

// The players in play at a player count, as the pads show them.
std::vector<int> PlayersInPlay(int players);

}  // namespace storm
