#pragma once
// How every score label writes a number: thousands grouped with a comma, no decimals ("1,234", "-5").
#include <string>

std::string PointsText(int value);
