#pragma once
// Shared steps of the Sumo Ring tests: open the match, find the discs, push a disc over the rope.
#include "engine/physics/Rigidbody2D.h"
#include "games/sumo/SumoDiscScript.h"
#include "games/sumo/SumoRing.h"
#include "games/sumo/SumoRingScript.h"
#include "match/MatchStats.h"
#include "match/MatchTestKit.h"

namespace sumo_test {

inline SumoRingScript& OpenSumo(harness::Harness& h, int players) {
    MatchStats::Get().Reset();
    h.OpenMatch(SumoRing, players);
    h.RunFrames(1);
    return *match_test::FindAny<SumoRingScript>(h.scene());
}

// The tutorial confirmed and the countdown over: the pads are open and the first bout runs.
inline SumoRingScript& OpenSumoInPlay(harness::Harness& h, int players) {
    SumoRingScript& game = OpenSumo(h, players);
    match_test::ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    return game;
}

// Puts player `pnum`'s disc just outside the rope and runs a frame for the ring to see it.
inline void PushOut(harness::Harness& h, SumoRingScript& game, int pnum) {
    SumoDiscScript* disc = game.PlayerSc(pnum);
    disc->Rb->SetPosition({0, -(sumo_ring::kRingRadius + 0.1f)});
    h.RunFrames(1);
}

}  // namespace sumo_test
