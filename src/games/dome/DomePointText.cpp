#include "games/dome/DomePointText.h"

std::string DomePointText(int32_t points) {
    // Widened first, so that the most negative value still has a magnitude.
    const int64_t value = points;
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}
