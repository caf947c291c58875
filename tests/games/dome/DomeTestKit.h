#pragma once
// Shared steps of the Dome battle tests: open a match and get it past the tutorial and countdown
// through the real confirm buttons, put balls on the table, and tell when they are gone.
#include <memory>

#include "engine/physics/RevoluteJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/dome/DomeBattleScript.h"
#include "games/dome/DomeTable.h"
#include "match/MatchStats.h"
#include "match/MatchTestKit.h"

namespace dome_test {

// Knows whether the object it sits on has been destroyed, for as long as the test holds the flag.
struct DeathWatch : engine::Component {
    std::shared_ptr<bool> dead = std::make_shared<bool>(false);
    void OnDestroy() override { *dead = true; }
};

inline DomeBattleScript& Game(harness::Harness& h) {
    return *match_test::FindAny<DomeBattleScript>(h.scene());
}

// Opens a match and confirms the tutorial; with `pastCountdown` the pads can be pressed afterwards.
// `quietTable` holds the spawning back so that only the balls a test puts on the table are there.
inline DomeBattleScript& OpenPlaying(harness::Harness& h, int players, bool pastCountdown = true,
                                     bool quietTable = true) {
    h.OpenMatch(DomeBattle, players);
    h.RunFrames(2);
    match_test::ConfirmAll(h);
    DomeBattleScript& game = Game(h);
    if (quietTable) game.TamaAddCt = 1e6f;
    if (pastCountdown) h.RunSeconds(match_test::kCountdownSeconds);
    return game;
}

struct Ball {
    engine::GameObject* obj;
    engine::Rigidbody2D* rb;
    std::shared_ptr<bool> dead;
};

// A ball made the way the game makes them, at (x, y).
inline Ball AddBall(DomeBattleScript& game, bool rare, float x, float y) {
    engine::GameObject& obj = game.TamaTuika(rare ? game.TamaRareObjPre : game.TamaNormalObjPre, x, y);
    return {&obj, obj.GetComponent<engine::Rigidbody2D>(), obj.AddComponent<DeathWatch>().dead};
}

// A ball that rolls into the goal at `end`'s end (0 Red, 1 Blue) through the middle pair's drain.
inline Ball DropTowardsGoal(DomeBattleScript& game, int end, bool rare, float drainX = 0) {
    const engine::Vec2 at = dome_table::AtEnd(end, {drainX, -2.2f});
    return AddBall(game, rare, at.x, at.y);
}

inline bool RunUntilGone(harness::Harness& h, const Ball& b, double maxSeconds = 3) {
    return h.RunUntil([&] { return *b.dead; }, maxSeconds);
}

inline float JointAngle(engine::GameObject* paddle) {
    return paddle->GetComponent<engine::RevoluteJoint2D>()->jointAngle();
}

}  // namespace dome_test
