#include "games/tap/TapBattleScorePanel.h"

#include <algorithm>
#include <string>

#include "games/tap/TapBattleScript.h"

void TapBattleScorePanel::OnEnable() {
    if (!game) return;
    // Red holds rows 0 to its front, Blue its front to 14; a front pushed off the board holds none.
    const int red = std::clamp(game->RedTileNum + 1, 0, TapBattleScript::kRows);
    const int blue = std::clamp(TapBattleScript::kRows - game->BlueTileNum, 0, TapBattleScript::kRows);
    if (redText) redText->text = std::to_string(red);
    if (blueText) blueText->text = std::to_string(blue);
}
