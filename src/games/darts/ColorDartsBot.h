#pragma once
// A seat of Color Darts played by the computer for headless runs: it fires its launcher through its pad
// when the dart is ready, at a human pace, waiting a moment for a tile that is not yet its colour.
#include <memory>

#include "match/bot/SeatBot.h"

std::unique_ptr<SeatBot> MakeColorDartsBot(int playerNum);
