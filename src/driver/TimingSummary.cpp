#include "driver/TimingSummary.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace driver {

std::optional<TimingSummary> Summarize(std::vector<double> samples) {
    if (samples.empty()) return std::nullopt;
    std::sort(samples.begin(), samples.end());
    const auto rank = [&](double p) {
        // Nearest rank: the smallest sample with at least p of all samples at or below it.
        const auto n = static_cast<double>(samples.size());
        const auto k = static_cast<size_t>(std::max(1.0, std::ceil(p * n)));
        return samples[std::min(k, samples.size()) - 1];
    };
    return TimingSummary{rank(0.5), rank(0.99), samples.back()};
}

namespace {

// Taken as the program's static objects are made: the fallback start where the system has no record.
const std::chrono::steady_clock::time_point kLoaded = std::chrono::steady_clock::now();

#if defined(__linux__)
// The kernel's start time of this process, in clock ticks since boot (field 22 of /proc/self/stat).
std::optional<long long> StartTicksSinceBoot() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    // The command name in field 2 is in parentheses and may hold spaces; count fields after it.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream rest(line.substr(close + 1));
    std::string field;
    for (int i = 3; i < 22; ++i)
        if (!(rest >> field)) return std::nullopt;
    long long ticks = 0;
    if (!(rest >> ticks)) return std::nullopt;
    return ticks;
}
#endif

}  // namespace

double MsSinceProcessStart() {
#if defined(__linux__)
    timespec now{};
    const long hz = sysconf(_SC_CLK_TCK);
    if (auto start = StartTicksSinceBoot(); start && hz > 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        const double nowMs = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
        const double startMs = static_cast<double>(*start) * 1e3 / static_cast<double>(hz);
        if (nowMs >= startMs) return nowMs - startMs;
    }
#endif
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLoaded).count();
}

}  // namespace driver
