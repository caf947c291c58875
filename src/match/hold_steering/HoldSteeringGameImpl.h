/*
 * Joins the pad rules, the solo opponent and the points result into one match flow. A press only
 * starts a delay; Update runs the delays down and sets the piece's TapFlg, while a release clears
 * it at once. The opponent goes through the same PlayerTapDown and PlayerTapUp as a pad, so its
 * presses wait too.
 */
#pragma once
// The members of HoldSteeringGame, for the source file that instantiates it with a complete piece.
#include "engine/Engine.h"
#include "match/hold_steering/HoldSteeringGame.h"
#include "match/hold_steering/PointsResult.h"
#include "match/hold_steering/SoloOpponent.h"

template <class Piece>
void HoldSteeringGame<Piece>::Awake() {
    ClearFlg = false;
    GameStartFlg = false;
    PlayerSet();
    SetUpController();
    ReportPoints();
}

template <class Piece>
void HoldSteeringGame<Piece>::Update() {
    if (ClearFlg || !GameStartFlg) return;
    const float dt = engine::Engine::Get().time.deltaTime();
    if (PlayerCt() == 1) {
        const bool tapping = PlayerB1Sc && PlayerB1Sc->TapFlg;
        solo_opponent::Step(SoloTapTime, dt, tapping, [this](bool press) {
            if (press)
                PlayerTapDown(6);
            else
                PlayerTapUp(6);
        });
    }
    // Runs after the opponent's step, so a press made there already loses this frame's dt from its
    // delay. For a piece not in play the null flag drops the press once its delay ends.
    CountHoldDelays(dt, [this](int pnum) -> bool* {
        Piece* piece = PlayerSc(pnum);
        return piece ? &piece->TapFlg : nullptr;
    });
}

template <class Piece>
void HoldSteeringGame<Piece>::PlayerTapDown(int pnum) {
    HoldTapDown(pnum, ClearFlg);
}

template <class Piece>
void HoldSteeringGame<Piece>::PlayerTapUp(int pnum) {
    Piece* piece = PlayerSc(pnum);
    HoldTapUp(pnum, piece ? &piece->TapFlg : nullptr);
}

template <class Piece>
void HoldSteeringGame<Piece>::GameOver(int team) {
    if (ClearFlg)
        ShowResult(PointsResultView(team, {TeamRedPoint, TeamBluePoint, ClearRedPoint, ClearBluePoint}));
}

template <class Piece>
Piece* HoldSteeringGame<Piece>::PlayerSc(int pnum) const {
    if (pnum < 1 || pnum > 6) return nullptr;
    return pieces[static_cast<size_t>(PieceIndexOf(pnum))];
}
