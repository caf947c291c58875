#pragma once
// What the party settings mean to a match: whether computer players take the seats no person takes,
// how strong they are, and so how many seats a match has.
#include "core/party/PartySettings.h"

// The run's party settings; the defaults when the service is missing.
PartySettings CurrentPartySettings();
bool ComputerSeatsOn();
// Seats in play in a match for `people` persons: all six while computer players are on.
int MatchSeatCount(int people);
