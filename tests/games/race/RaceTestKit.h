#pragma once
// Shared steps of the Race tests: open the match, find the cars, hold pads, and carry a car through the
// track's trigger lines by placing it on them, the way a lap passes them.
#include <array>
#include <initializer_list>
#include <string>

#include "engine/physics/Rigidbody2D.h"
#include "games/race/RaceBattleScript.h"
#include "games/race/RaceLayout.h"
#include "games/race/RacePlayerScript.h"
#include "match/MatchStats.h"
#include "match/MatchTestKit.h"

namespace race_test {

inline RaceBattleScript& OpenRace(harness::Harness& h, int players) {
    MatchStats::Get().Reset();
    h.OpenMatch(RaceBattle, players);
    h.RunFrames(1);
    return *match_test::FindAny<RaceBattleScript>(h.scene());
}

inline RacePlayerScript& Car(RaceBattleScript& game, int pnum) { return *game.PlayerSc(pnum); }

inline engine::Vec2 Middle(const race_track::Gate& g) { return (g.inner + g.outer) * 0.5f; }

// Puts the car at rest at `at` (world units) and runs a frame, so that the physics reports what it
// entered there.
inline void Place(harness::Harness& h, RacePlayerScript& car, engine::Vec2 at) {
    car.Rb->SetPosition(at);
    car.Rb->SetVelocity({0, 0});
    h.RunFrames(1);
}

// A spot of open lane for each car, away from every line, pad and barrier and from the other spots.
inline engine::Vec2 Parking(int pnum) {
    static const std::array<engine::Vec2, 6> spots{
        {{-1.5f, -0.3f}, {-2.0f, -0.3f}, {-1.5f, -0.75f}, {-2.0f, -0.75f}, {-0.56f, 2.44f}, {-0.75f, 2.9f}}};
    return spots[static_cast<size_t>(pnum - 1)];
}

// Each trigger line by name, at the middle of the lane.
inline engine::Vec2 LineAt(const std::string& name) {
    if (name == "Goal") return Middle(race_layout::kGoalGate);
    return Middle(race_layout::kCheckGates[static_cast<size_t>(name.back() - '1')]);
}

// Passes the car over the lines in order, leaving it in its parking spot afterwards.
inline void Pass(harness::Harness& h, RacePlayerScript& car, std::initializer_list<const char*> lines) {
    for (const char* line : lines) {
        Place(h, car, LineAt(line));
        Place(h, car, Parking(car.PlayerNum));
    }
}

inline void Lap(harness::Harness& h, RacePlayerScript& car) {
    Pass(h, car, {"check1", "check2", "check3", "check4", "Goal"});
}

// Keeps every car in play where it stands, so that only the test moves them over lines.
inline void HoldCarsStill(RaceBattleScript& game) {
    for (int pnum = 1; pnum <= 6; ++pnum)
        if (RacePlayerScript* car = game.PlayerSc(pnum)) car->FixLockFlg = true;
}

}  // namespace race_test
