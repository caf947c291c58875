#pragma once
// Points as the score labels show them: thousands grouped with a comma, no decimals ("1,234").
#include <cstdint>
#include <string>

std::string DomePointText(int32_t points);
