#pragma once
// A seat of Soccer played by the computer for headless runs: it lets its piece spin until the arrow
// comes round towards the ball and the far goal, then holds to dash, as quickly as a person reacts.
#include <memory>

#include "match/bot/SeatBot.h"

std::unique_ptr<SeatBot> MakeSoccerBot(int playerNum);
