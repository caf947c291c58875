#pragma once
#include "match/bot/SeatBot.h"

namespace driver {

// The bot that plays a seat of the given game; empty for a game without one.
SeatBotFactory BotFactoryFor(int gameMode);

}  // namespace driver
