#pragma once
#include "driver/CommandLine.h"
#include "driver/RunReport.h"
#include "driver/RunTimings.h"
#include "driver/Runtime.h"

namespace driver {

// The whole program: parses the command line and runs the game in a window or headless.
int Main(int argc, char** argv);

// Shared with the browser's entry, which runs the same options one browser frame at a time.
RuntimeOptions OptionsFrom(const CommandLine& c);
RunReport MakeReport(Runtime& rt, const CommandLine& c, long long frames, const RunTimings& timings = {});

}  // namespace driver
