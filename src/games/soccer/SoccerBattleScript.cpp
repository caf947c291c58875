/*
 * Lays out a Soccer match for the number of players and adds a point for each goal. PlayerSet
 * resets the score, fills the size tables and then calls Place for each piece in play; Place reads
 * those tables, so they must be filled first.
 */
#include "games/soccer/SoccerBattleScript.h"

#include "engine/physics/Rigidbody2D.h"
#include "games/soccer/SoccerPlayerScript.h"
#include "match/MatchSound.h"
#include "match/PointsText.h"
#include "match/hold_steering/HoldSteeringGameImpl.h"
#include "match/hold_steering/SoloOpponent.h"

// Matches the extern template in the header: the base class's code for this piece type is
// generated here once, which needs the full SoccerPlayerScript and the Impl header.
template class HoldSteeringGame<SoccerPlayerScript>;

SoccerPlayerScript* SoccerBattleScript::Place(engine::GameObject* piece, engine::Vec3 position,
                                              int sizeClass) {
    if (!piece) return nullptr;
    // Used as an index without a check, so it must be 0, 1 or 2.
    const size_t c = static_cast<size_t>(sizeClass);
    piece->SetActive(true);
    piece->transform().SetLocalPosition(position);
    SoccerPlayerScript* script = piece->GetComponent<SoccerPlayerScript>();
    piece->transform().SetLocalScale(PlayerScale[c]);
    if (script) {
        script->MoveSpeed = PlayerSpeed[c];
        if (script->Rb) script->Rb->mass = PlayerMass[c];
    }
    return script;
}

void SoccerBattleScript::PlayerSet() {
    ResetPoints(kGoalsToWin);
    if (ScoreTeamRedClearPoint) ScoreTeamRedClearPoint->text = PointsText(kGoalsToWin);
    if (ScoreTeamBlueClearPoint) ScoreTeamBlueClearPoint->text = PointsText(ClearBluePoint);
    // The masses even out the teams: at five players two of 12 equal three of 8, and at three
    // players one of 16 equals two of 8.
    PlayerScale = {engine::Vec3{1, 1, 1}, engine::Vec3{1.5f, 1.5f, 1.5f}, engine::Vec3{2, 2, 2}};
    PlayerSpeed = {3, 4, 5};
    PlayerMass = {8, 12, 16};
    ResetHoldInput();

    // Red along negative y, Blue along positive y; alone, B1 is the computer's.
    const int ct = PlayerCt();
    if (ct == 1 || ct == 2) {
        PlayerR1Sc = Place(PlayerR1Obj, {0, -2.2f, 0}, 0);
        PlayerB1Sc = Place(PlayerB1Obj, {0, 2.2f, 0}, 0);
        if (ct == 1) SoloTapTime = solo_opponent::kFirstDelay;
    } else if (ct == 3) {
        PlayerR1Sc = Place(PlayerR1Obj, {0.8f, -2.2f, 0}, 0);
        PlayerR2Sc = Place(PlayerR2Obj, {-0.8f, -2.2f, 0}, 0);
        PlayerB1Sc = Place(PlayerB1Obj, {0, 2.2f, 0}, 2);
    } else if (ct == 4) {
        PlayerR1Sc = Place(PlayerR1Obj, {0.8f, -2.2f, 0}, 0);
        PlayerR2Sc = Place(PlayerR2Obj, {-0.8f, -2.2f, 0}, 0);
        // Blue's places are Red's turned by half a turn, so B1 sits on the same hand as R1 when
        // each looks at the pitch from its own end.
        PlayerB1Sc = Place(PlayerB1Obj, {-0.8f, 2.2f, 0}, 0);
        PlayerB2Sc = Place(PlayerB2Obj, {0.8f, 2.2f, 0}, 0);
    } else if (ct == 5) {
        PlayerR1Sc = Place(PlayerR1Obj, {0, -2.2f, 0}, 0);
        PlayerR2Sc = Place(PlayerR2Obj, {-1.245f, -2.2f, 0}, 0);
        PlayerR3Sc = Place(PlayerR3Obj, {1.245f, -2.2f, 0}, 0);
        PlayerB1Sc = Place(PlayerB1Obj, {-0.8f, 2.2f, 0}, 1);
        PlayerB2Sc = Place(PlayerB2Obj, {0.8f, 2.2f, 0}, 1);
    } else {
        // Six players, and also any count not handled above.
        PlayerR1Sc = Place(PlayerR1Obj, {0, -2.2f, 0}, 0);
        PlayerR2Sc = Place(PlayerR2Obj, {-1.245f, -2.2f, 0}, 0);
        PlayerR3Sc = Place(PlayerR3Obj, {1.245f, -2.2f, 0}, 0);
        PlayerB1Sc = Place(PlayerB1Obj, {0, 2.2f, 0}, 0);
        PlayerB2Sc = Place(PlayerB2Obj, {1.245f, 2.2f, 0}, 0);
        PlayerB3Sc = Place(PlayerB3Obj, {-1.245f, 2.2f, 0}, 0);
    }
}

// Here team is the side that gains the point, not the one whose net was hit.
void SoccerBattleScript::Goal(int team) {
    PlayMatchSE(SE_SOCCER_GOAL);
    AddPoints(team, 1);
}
