/*
 * Turns mode numbers into names with two switches, one for scenes and one for games. They part at
 * the default: SceneNameOf still gives a scene, while GameNameOf gives an empty string.
 */
#include "core/services/GameMode.h"

const char* SceneNameOf(int32_t mode) {
    switch (mode) {
        case TapBattle:
            return "TapBattleScene";
        case QuickBattle:
            return "QuickBattleScene";
        case ColorDartsBattle:
            return "ColorDartsBattleScene";
        case RaceBattle:
            return "RaceBattleScene";
        case DomeBattle:
            return "DomeBattleScene";
        // SoccerBattle has no case of its own and is served here.
        default:
            return "SoccerBattleScene";
    }
}

std::string GameNameOf(int32_t mode) {
    switch (mode) {
        case TapBattle:
            return "TapBattle";
        case QuickBattle:
            return "QuickBattle";
        case ColorDartsBattle:
            return "ColorDartsBattle";
        case RaceBattle:
            return "RaceBattle";
        case DomeBattle:
            return "DomeBattle";
        case SoccerBattle:
            return "SoccerBattle";
        default:
            return "";
    }
}
