#pragma once
// What Race and Soccer share around their own piece types: one piece per seat, each steered by holding
// its pad (HoldSteeringInput), a computer opponent that presses and releases by turns, and the result
// of the games that go on scoring after the match is decided (PointsResult). `Piece` is the piece's
// script; it has `TapFlg`, the flag the pad's hold sets.
//
// The members are defined in HoldSteeringGameImpl.h: each game instantiates the class for its piece in
// its own source file, where the piece's class is complete, and declares that instantiation extern.
#include <array>

#include "match/PointsMatchGame.h"
#include "match/hold_steering/HoldSteeringInput.h"

namespace engine {
class GameObject;
}

// HoldSteeringInput holds MoveFlg and MoveCt.
template <class Piece>
class HoldSteeringGame : public PointsMatchGame, public HoldSteeringInput {
  public:
    // The six pieces in the order R1, R2, R3, B1, B2, B3 (PieceIndexOf gives a player number's), all
    // hidden until PlayerSet shows those in play; the scripts are set for the pieces in play only.
    std::array<engine::GameObject*, 6> pieceObjects{};
    std::array<Piece*, 6> pieces{};
    // The same pieces by seat.
    engine::GameObject*& PlayerR1Obj = pieceObjects[0];
    engine::GameObject*& PlayerR2Obj = pieceObjects[1];
    engine::GameObject*& PlayerR3Obj = pieceObjects[2];
    engine::GameObject*& PlayerB1Obj = pieceObjects[3];
    engine::GameObject*& PlayerB2Obj = pieceObjects[4];
    engine::GameObject*& PlayerB3Obj = pieceObjects[5];
    Piece*& PlayerR1Sc = pieces[0];
    Piece*& PlayerR2Sc = pieces[1];
    Piece*& PlayerR3Sc = pieces[2];
    Piece*& PlayerB1Sc = pieces[3];
    Piece*& PlayerB2Sc = pieces[4];
    Piece*& PlayerB3Sc = pieces[5];

    HoldSteeringGame() = default;
    HoldSteeringGame(const HoldSteeringGame&) = delete;  // the seat names refer to this object's arrays
    HoldSteeringGame& operator=(const HoldSteeringGame&) = delete;

    // Set up as the scene is created rather than on the first frame: the first frame's touches are
    // handled before any script starts, and a tutorial confirmed then must find the pieces in place.
    void Awake() override;
    // While the match runs: the computer opponent of a one-player match (player 6, the piece B1), then
    // the hold delays of the presses still waiting.
    void Update() override;
    // A press waits out its hold delay unless the match is decided.
    void PlayerTapDown(int pnum) override;
    // A release, whenever it comes: the piece stops steering.
    void PlayerTapUp(int pnum) override;
    // Only once the match is decided; the view names the team further past its target.
    void GameOver(int team) override;

    // The piece that player `pnum` drives, when it is in play; null for any other number.
    Piece* PlayerSc(int pnum) const;
};
