#pragma once
// The pad input of the games steered by holding a pad (Race, Soccer). A press takes effect only once
// it has been held for the hold delay, so that a quick tap changes nothing; a release takes effect at
// once. Each player number drives one piece: 1 R1, 2 R2, 3 R3, 4 B3, 5 B2, 6 B1 (Blue's numbers run
// the other way, so that the single Blue piece of a small match is the one player 6 drives).
//
// A game script carries this beside its own fields and keeps each piece's steering flag (`TapFlg`)
// on the piece; the input reaches that flag through the game's look-up by player number.
#include <array>
#include <functional>

class HoldSteeringInput {
  public:
    static constexpr float kHoldDelay = 0.1f;

    // The piece's steering flag for a player number, or null when that piece is not in play.
    using TapFlagOf = std::function<bool*(int pnum)>;

    // Index pnum - 1: a press is waiting out its hold delay.
    std::array<bool, 6> MoveFlg{};
    // Index pnum - 1: seconds of the hold delay still to wait; refilled only by a release.
    std::array<float, 6> MoveCt{};

    // No press waiting, every delay full.
    void ResetHoldInput();
    // A press: waits out its delay unless the match is decided.
    void HoldTapDown(int pnum, bool clearFlg);
    // A release, whenever it comes: the piece stops steering and the delay is full again.
    void HoldTapUp(int pnum, bool* tapFlg);
    // One frame of the delays of the presses still waiting; a press whose delay has run out sets its
    // piece's flag.
    void CountHoldDelays(float dt, const TapFlagOf& tapFlagOf);

    // The piece a player number drives, as an index of R1, R2, R3, B1, B2, B3.
    static int PieceIndexOf(int pnum);
    // That piece's object name ("R1" ... "B1").
    static const char* PieceNameOf(int pnum);
};
