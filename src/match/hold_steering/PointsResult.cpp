/*
 * Picks the result view from each team's margin over its own target.
 */
#include "match/hold_steering/PointsResult.h"

#include "core/services/GameMode.h"

EN_DIALOG_VIEW PointsResultView(int team, const TeamPoints& points) {
    // Red 7 of 7 and Blue 5 of 4 give 0 - 1 = -1, so BlueWin.
    const int d = (points.red - points.clearRed) - (points.blue - points.clearBlue);
    return d < 0 || (d == 0 && team == RedTeam) ? EN_DIALOG_VIEW::BlueWin : EN_DIALOG_VIEW::RedWin;
}
