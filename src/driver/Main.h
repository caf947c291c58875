#pragma once

namespace driver {

// The whole program: parses the command line and runs the game in a window or headless.
int Main(int argc, char** argv);

}  // namespace driver
