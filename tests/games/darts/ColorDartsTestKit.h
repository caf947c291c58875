#pragma once
// Shared steps of the Color Darts tests: open a match past its countdown, hold the ring still with a
// chosen tile in front of a launcher, fire through the real pad and wait for the launcher to come home.
#include <cmath>
#include <set>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "games/darts/ColorDartsBattleScript.h"
#include "games/darts/ColorDartsLayout.h"
#include "games/darts/ColorDartsPlayerScript.h"
#include "match/MatchStats.h"
#include "match/MatchTestKit.h"

namespace darts_test {

inline ColorDartsBattleScript& Game(harness::Harness& h) {
    return *match_test::FindAny<ColorDartsBattleScript>(h.scene());
}

inline ColorDartsPlayerScript& Launcher(harness::Harness& h, int pnum) {
    return *Game(h).PlayerPosObj[static_cast<size_t>(pnum - 1)]->GetComponent<ColorDartsPlayerScript>();
}

// A match with `players`, every player confirmed and the countdown's cover gone.
inline ColorDartsBattleScript& OpenPlaying(harness::Harness& h, int players) {
    MatchStats::Get().Reset();
    h.OpenMatch(ColorDartsBattle, players);
    h.RunFrames(2);
    match_test::ConfirmAll(h);
    h.RunSeconds(2.6);
    return Game(h);
}

inline engine::Rigidbody2D& Ring(harness::Harness& h) {
    return *Game(h).MatoListObj[0]->parent()->GetComponent<engine::Rigidbody2D>();
}

// Stops the ring with the middle of `tile` straight in front of player `pnum`'s launcher.
inline void FaceTile(harness::Harness& h, int tile, int pnum) {
    const engine::Vec3 home = Launcher(h, pnum).MotoPos;
    const float homeDeg = std::atan2(home.y, home.x) / engine::kDegToRad;
    engine::Rigidbody2D& ring = Ring(h);
    ring.SetAngularVelocity(0);
    ring.SetRotation(homeDeg - static_cast<float>(tile) * color_darts::kTileDegrees);
}

// Fires player `pnum`'s launcher through its pad.
inline void Fire(harness::Harness& h, int pnum) { match_test::TapPad(h, pnum); }

// Long enough for a shot to reach the centre and the launcher to be put back home.
inline void LetItLand(harness::Harness& h) { h.RunSeconds(0.7); }

inline std::set<int> TilesOf(const ColorDartsBattleScript& game, int team) {
    std::set<int> out;
    for (int i = 0; i < ColorDartsBattleScript::kTiles; ++i)
        if (game.MatoMode[static_cast<size_t>(i)] == team) out.insert(i);
    return out;
}

// Gives `team` the tiles in `tiles` before a shot, as earlier hits would have.
inline void Hold(ColorDartsBattleScript& game, int team, const std::vector<int>& tiles) {
    for (int t : tiles) game.MatoMode[static_cast<size_t>(t)] = team;
}

}  // namespace darts_test
