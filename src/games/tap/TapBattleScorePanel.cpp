#include "games/tap/TapBattleScorePanel.h"

#include <algorithm>
#include <string>

#include "games/tap/TapBattleScript.h"

void TapBattleScorePanel::OnEnable() {
    if (!Game) return;
    // Red holds rows 0 to its front, Blue its front to 14; a front pushed off the board holds none.
    const int red = std::clamp(Game->RedTileNum + 1, 0, TapBattleScript::kRows);
    const int blue = std::clamp(TapBattleScript::kRows - Game->BlueTileNum, 0, TapBattleScript::kRows);
    if (RedText) RedText->text = std::to_string(red);
    if (BlueText) BlueText->text = std::to_string(blue);
}
