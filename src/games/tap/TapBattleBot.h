#pragma once
// A seat of Tap Battle played by the computer for headless runs: it taps its pad at a human rate.
#include <memory>

#include "match/bot/SeatBot.h"

std::unique_ptr<SeatBot> MakeTapBattleBot(int playerNum);
