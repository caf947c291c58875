#pragma once
// Figures of a run's frame times for the report: the median, the 99th percentile and the largest.
#include <optional>
#include <vector>

namespace driver {

struct TimingSummary {
    double median = 0;
    double p99 = 0;
    double max = 0;
};

// Nearest-rank percentiles of the samples (milliseconds); nothing for no samples.
std::optional<TimingSummary> Summarize(std::vector<double> samples);

// Wall milliseconds since this process was started, where the system tells (Linux: the kernel's start
// time, in whole clock ticks of 10 ms, so the figure is up to a tick too long, never too short);
// elsewhere since the program's own first static initialiser ran.
double MsSinceProcessStart();

}  // namespace driver
