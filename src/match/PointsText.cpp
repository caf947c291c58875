#include "match/PointsText.h"

#include <cstdint>

#include "engine/ui/Graphic.h"

std::string PointsText(int value) {
    // Widened first, so that the smallest int has a magnitude too.
    const int64_t v = value;
    std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return v < 0 ? "-" + out : out;
}

void SetPointLabel(engine::Text* label, int value) {
    if (label) label->text = PointsText(value);
}
