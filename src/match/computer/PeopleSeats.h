#pragma once
// Which seats the people take at each count: Red fills from player 1 upward and Blue from player 6
// downward (1: 1; 2: 1, 6; 3: 1, 2, 6; 4: 1, 2, 5, 6; 5: all but 4; 6: all).
#include <array>

// Entry i: player i + 1 is a person at `people` persons.
std::array<bool, 6> PeopleSeats(int people);
