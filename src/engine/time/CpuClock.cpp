/*
 * Reads the calling thread's CPU clock in milliseconds; Emscripten builds, or a failed
 * clock_gettime, fall through to the steady clock.
 */
#include "engine/time/CpuClock.h"

#include <chrono>
#include <ctime>

namespace engine {

double ThreadCpuMs() {
#if defined(CLOCK_THREAD_CPUTIME_ID) && !defined(__EMSCRIPTEN__)
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) == 0)
        return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
#endif
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace engine
