#pragma once
// Seats the launchers for the player count before anything starts: each side's launchers spread evenly
// about the middle of its edge, whatever its size, so that the turning ring favours neither side.
#include <array>

#include "engine/scene/Script.h"

class ColorDartsSeatingScript : public engine::Script {
  public:
    // Entry i: the launcher of player number i + 1, and its socket.
    std::array<engine::GameObject*, 6> Launchers{};
    std::array<engine::GameObject*, 6> Bases{};

    // Runs before any Start, so each launcher takes its seat as its home.
    void Awake() override;
    // The home angle in degrees of player `pnum` at `playerCt` players.
    static float HomeDegrees(int pnum, int playerCt);
};
