#pragma once
// A seat of Race played by the computer for headless runs: it steers its car round the track by
// holding and releasing its pad, looking ahead along the lane, as quickly as a person reacts.
#include <memory>

#include "match/bot/SeatBot.h"

std::unique_ptr<SeatBot> MakeRaceBot(int playerNum);
