/*
 * Gives a game mode's title in English or Japanese through two matching switches, so a new mode
 * needs a case in both.
 */
#include "menus/GameNames.h"

namespace menus {

const char* GameTitleEnglish(EN_GAME_MODE mode) {
    switch (mode) {
        case TapBattle:
            return "TAP BATTLE";
        case QuickBattle:
            return "QUICK BATTLE";
        case ColorDartsBattle:
            return "COLOR DARTS";
        case RaceBattle:
            return "RACE";
        case DomeBattle:
            return "DOME BATTLE";
        case SoccerBattle:
            return "SOCCER";
    }
    // Reached by a value with no case, such as the -1 TutorialScript uses when there is no
    // MainManagerScript; the caller still gets a string, not null.
    return "";
}

const char* GameTitleJapanese(EN_GAME_MODE mode) {
    switch (mode) {
        case TapBattle:
            return "タップバトル";
        case QuickBattle:
            return "クイックバトル";
        case ColorDartsBattle:
            return "カラーダーツ";
        case RaceBattle:
            return "レース";
        case DomeBattle:
            return "ドームバトル";
        case SoccerBattle:
            return "サッカー";
    }
    return "";
}

}  // namespace menus
