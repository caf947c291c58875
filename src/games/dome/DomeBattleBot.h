#pragma once
// A seat of Dome battle played by the computer for headless runs: it holds its pad when a ball comes
// close to its own goal and lets go after a short swing, with a human's reaction time.
#include <memory>

#include "match/bot/SeatBot.h"

std::unique_ptr<SeatBot> MakeDomeBot(int playerNum);
