#pragma once
// What Race and Soccer share around their own piece types: the piece each player number drives and the
// per-frame input step. `Game` offers PlayerR1Sc ... PlayerB3Sc, PlayerSc(pnum), SoloTapTime,
// PlayerTapDown/PlayerTapUp and, through HoldSteeringInput, CountHoldDelays; each piece has `TapFlg`.
#include <array>
#include <type_traits>

#include "match/hold_steering/HoldSteeringInput.h"
#include "match/hold_steering/SoloOpponent.h"

namespace hold_steering {

// The piece player `pnum` drives (1 R1, 2 R2, 3 R3, 4 B3, 5 B2, 6 B1), or null for any other number or
// a piece not in play.
template <class Game>
auto* PieceOf(const Game& game, int pnum) {
    using Piece = std::remove_pointer_t<decltype(game.PlayerR1Sc)>;
    if (pnum < 1 || pnum > 6) return static_cast<Piece*>(nullptr);
    const std::array<Piece*, 6> pieces{game.PlayerR1Sc, game.PlayerR2Sc, game.PlayerR3Sc,
                                       game.PlayerB1Sc, game.PlayerB2Sc, game.PlayerB3Sc};
    return pieces[static_cast<size_t>(HoldSteeringInput::PieceIndexOf(pnum))];
}

// One frame of a match in play: the computer opponent of a one-player match (it plays player 6, the
// piece B1) and then the hold delays of the presses still waiting.
template <class Game>
void StepInput(Game& game, int playerCt, float dt) {
    if (playerCt == 1) {
        const bool tapping = game.PlayerB1Sc && game.PlayerB1Sc->TapFlg;
        solo_opponent::Step(game.SoloTapTime, dt, tapping, [&game](bool press) {
            if (press)
                game.PlayerTapDown(6);
            else
                game.PlayerTapUp(6);
        });
    }
    game.CountHoldDelays(dt, [&game](int pnum) -> bool* {
        auto* piece = game.PlayerSc(pnum);
        return piece ? &piece->TapFlg : nullptr;
    });
}

}  // namespace hold_steering
