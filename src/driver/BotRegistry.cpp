#include "driver/BotRegistry.h"

#include "core/services/GameMode.h"
#include "games/darts/ColorDartsBot.h"
#include "games/dome/DomeBattleBot.h"
#include "games/quick/QuickBattleBot.h"
#include "games/race/RaceBot.h"
#include "games/soccer/SoccerBot.h"
#include "games/tap/TapBattleBot.h"

namespace driver {

SeatBotFactory BotFactoryFor(int gameMode) {
    switch (gameMode) {
        case TapBattle:
            return MakeTapBattleBot;
        case QuickBattle:
            return MakeQuickBattleBot;
        case ColorDartsBattle:
            return MakeColorDartsBot;
        case DomeBattle:
            return MakeDomeBot;
        case RaceBattle:
            return MakeRaceBot;
        case SoccerBattle:
            return MakeSoccerBot;
        default:
            return {};
    }
}

}  // namespace driver
