#pragma once
// How every score label writes a number: thousands grouped with a comma, no decimals ("1,234", "-5").
#include <string>

namespace engine {
class Text;
}

std::string PointsText(int value);
// Writes the number into a score label, if there is one.
void SetPointLabel(engine::Text* label, int value);
