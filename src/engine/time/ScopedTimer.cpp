/*
 * Converts a steady_clock reading, which never steps back, to fractional milliseconds.
 */
#include "engine/time/ScopedTimer.h"

#include <chrono>

namespace engine {

double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace engine
