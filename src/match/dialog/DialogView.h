#pragma once
// The views of the match dialog, by the codes the dialog has always taken.
#include <cstdint>

#include "core/services/GameMode.h"

enum class EN_DIALOG_VIEW : int32_t {
    Countdown = 0,
    Pause = 1,
    RedWin = 2,
    BlueWin = 3,
};

// The result view that names `team` (an EN_TEAM) the winner.
constexpr EN_DIALOG_VIEW ResultViewOf(int team) {
    return team == BlueTeam ? EN_DIALOG_VIEW::BlueWin : EN_DIALOG_VIEW::RedWin;
}
