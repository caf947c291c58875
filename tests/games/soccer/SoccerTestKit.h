#pragma once
// Shared steps of the Soccer tests: open the match, find the pieces, the ball, the walls and goals.
#include <string>

#include "engine/physics/Rigidbody2D.h"
#include "games/soccer/SoccerBallScript.h"
#include "games/soccer/SoccerBattleScript.h"
#include "games/soccer/SoccerPlayerScript.h"
#include "match/MatchStats.h"
#include "match/MatchTestKit.h"

namespace soccer_test {

inline SoccerBattleScript& OpenSoccer(harness::Harness& h, int players) {
    MatchStats::Get().Reset();
    h.OpenMatch(SoccerBattle, players);
    h.RunFrames(1);
    return *match_test::FindAny<SoccerBattleScript>(h.scene());
}

// The tutorial confirmed and the countdown over: the pads are open.
inline SoccerBattleScript& OpenSoccerInPlay(harness::Harness& h, int players) {
    SoccerBattleScript& game = OpenSoccer(h, players);
    match_test::ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    return game;
}

inline SoccerBallScript& Ball(harness::Harness& h) {
    return *h.Find("soccer_ball")->GetComponent<SoccerBallScript>();
}

// Drops the ball into the goal at Blue's end (which scores for Red) or Red's end, and runs a frame
// for the goal and one for the ball to be back on its spot.
inline void Score(harness::Harness& h, EN_TEAM team) {
    engine::GameObject* goal = h.Find(team == RedTeam ? "GoalTop" : "GoalBottom");
    Ball(h).Rb->SetPosition(goal->transform().position().xy());
    h.RunFrames(2);
}

}  // namespace soccer_test
