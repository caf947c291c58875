#pragma once
// A seat of Quick Battle played by the computer for headless runs: it watches the middle of the table
// and grabs with a human reaction time.
#include <memory>

#include "match/bot/SeatBot.h"

std::unique_ptr<SeatBot> MakeQuickBattleBot(int playerNum);
