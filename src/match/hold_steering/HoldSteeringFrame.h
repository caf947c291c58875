#pragma once
// The per-frame input step that Race and Soccer share, written once around each game's own piece type.
// `Game` offers PlayerSc(pnum) (the piece a player number drives, or null), PlayerB1Sc, SoloTapTime,
// PlayerTapDown/PlayerTapUp and, through HoldSteeringInput, CountHoldDelays; each piece has `TapFlg`.
#include "match/hold_steering/SoloOpponent.h"

namespace hold_steering {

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
