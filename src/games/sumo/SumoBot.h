#pragma once
// A seat of Sumo Ring played by the computer for headless runs: it lets its disc spin until the arrow
// comes round to the nearest rival, then holds to charge, letting go when the aim drifts off or the
// charge would carry it over the rope, as quickly as a person reacts.
#include <memory>

#include "match/bot/SeatBot.h"

std::unique_ptr<SeatBot> MakeSumoBot(int playerNum);
