#pragma once
// A seat of Quick Draw played by the computer for headless runs: it watches the centre, taps a human
// reaction time after the star, now and then falls for the decoy or jumps the gun during "READY...".
#include <memory>

#include "match/bot/SeatBot.h"

std::unique_ptr<SeatBot> MakeQuickDrawBot(int playerNum);
