/*
 * Works out each launcher's angle on the home circle from the number of players, then Awake turns
 * that angle into a position for the launcher and its base, and into a rotation for the launcher
 * alone.
 */
#include "games/darts/ColorDartsSeatingScript.h"
#include "core/party/ComputerSeatsSetting.h"

#include <cmath>

#include "core/services/MainManagerScript.h"
#include "games/darts/ColorDartsBattleScript.h"
#include "games/darts/ColorDartsLayout.h"

namespace cd = color_darts;

float ColorDartsSeatingScript::HomeDegrees(int pnum, int playerCt) {
    if (pnum < 1 || pnum > 6) return 0;
    const int seat = (pnum - 1) % 3;
    const bool red = pnum <= 3;
    const int size =
        red ? ColorDartsBattleScript::RedTeamSize(playerCt) : ColorDartsBattleScript::BlueTeamSize(playerCt);
    // Red fills its seats from player 1 up, Blue from player 6 down; an empty seat keeps its place.
    const bool inPlay = red ? seat < size : seat >= 3 - size;
    // With two Blue players, seats 1 and 2 are in play, so player 4 (seat 0) takes its fixed angle
    // here.
    if (!inPlay) return cd::kHomeDegrees[static_cast<size_t>(pnum - 1)];
    if (red && size == 3 && ColorDartsBattleScript::BlueTeamSize(playerCt) == 2)
        return cd::kRedHomeDegreesThreeAgainstTwo[static_cast<size_t>(seat)];
    const auto& homes = red ? cd::kRedHomeDegrees : cd::kBlueHomeDegrees;
    // A team of size 0 has no seat in play and has already returned, so size - 1 cannot wrap.
    return homes[static_cast<size_t>(size - 1)][static_cast<size_t>(seat)];
}

void ColorDartsSeatingScript::Awake() {
    MainManagerScript* mm = MainManagerScript::Instance();
    // Without a manager the full six seats are laid out.
    const int playerCt = mm ? MatchSeatCount(mm->PlayerCt) : 6;
    for (size_t i = 0; i < Launchers.size(); ++i) {
        const float deg = HomeDegrees(static_cast<int>(i) + 1, playerCt);
        const float a = deg * engine::kDegToRad;
        const engine::Vec3 home{cd::kHomeRadius * std::cos(a), cd::kHomeRadius * std::sin(a), 0};
        if (engine::GameObject* launcher = Launchers[i]) {
            launcher->transform().SetLocalPosition(home);
            // Turned so that the dart, drawn pointing up, points at the centre.
            launcher->transform().SetLocalRotation(deg + 90);
        }
        if (Bases[i]) Bases[i]->transform().SetLocalPosition(home);
    }
}
