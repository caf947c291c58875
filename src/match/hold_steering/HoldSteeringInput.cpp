/*
 * Keeps a waiting mark and a delay per player number, and turns a press held long enough into the
 * piece's steering flag. HoldTapDown sets the mark, CountHoldDelays runs the delay down, and
 * HoldTapUp cancels the wait. Until ResetHoldInput or a release fills them the delays are zero,
 * and a press would take effect at the next count.
 */
#include "match/hold_steering/HoldSteeringInput.h"

#include <cstddef>

namespace {
// Player 4 drives index 5 (B3) and player 6 index 3 (B1).
constexpr std::array<int, 6> kPieceOfPlayer{0, 1, 2, 5, 4, 3};
constexpr std::array<const char*, 6> kPieceNames{"R1", "R2", "R3", "B1", "B2", "B3"};

// Needs pnum from 1 to 6; 0 would wrap to a huge index.
size_t Slot(int pnum) { return static_cast<size_t>(pnum - 1); }
}  // namespace

void HoldSteeringInput::ResetHoldInput() {
    MoveFlg.fill(false);
    MoveCt.fill(kHoldDelay);
}

void HoldSteeringInput::HoldTapDown(int pnum, bool clearFlg) {
    if (clearFlg) return;
    MoveFlg[Slot(pnum)] = true;
}

void HoldSteeringInput::HoldTapUp(int pnum, bool* tapFlg) {
    if (tapFlg) *tapFlg = false;
    MoveCt[Slot(pnum)] = kHoldDelay;
    MoveFlg[Slot(pnum)] = false;
}

void HoldSteeringInput::CountHoldDelays(float dt, const TapFlagOf& tapFlagOf) {
    for (size_t i = 0; i < MoveFlg.size(); ++i) {
        if (!MoveFlg[i]) continue;
        MoveCt[i] -= dt;
        if (MoveCt[i] > 0) continue;
        if (bool* flag = tapFlagOf(static_cast<int>(i) + 1)) *flag = true;
        MoveFlg[i] = false;
    }
}

int HoldSteeringInput::PieceIndexOf(int pnum) { return kPieceOfPlayer[Slot(pnum)]; }

const char* HoldSteeringInput::PieceNameOf(int pnum) {
    return kPieceNames[static_cast<size_t>(PieceIndexOf(pnum))];
}
