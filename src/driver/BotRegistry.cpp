/*
 * Looks up a game's row in the catalog and returns its bot maker.
 */
#include "driver/BotRegistry.h"

#include "driver/GameCatalog.h"

namespace driver {

SeatBotFactory BotFactoryFor(int gameMode) {
    const GameEntry* game = FindGame(Games(), gameMode);
    if (!game || !game->makeBot) return {};
    return game->makeBot;
}

}  // namespace driver
