#include "match/computer/PeopleSeats.h"

#include <cstddef>

std::array<bool, 6> PeopleSeats(int people) {
    // The order in which seats fill as people join: 1, 6, 2, 5, 3, 4.
    constexpr std::array<int, 6> kFillOrder{1, 6, 2, 5, 3, 4};
    std::array<bool, 6> out{};
    for (int i = 0; i < people && i < 6; ++i)
        out[static_cast<size_t>(kFillOrder[static_cast<size_t>(i)] - 1)] = true;
    return out;
}
