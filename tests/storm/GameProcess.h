#pragma once
// Runs the game's own binary as a child process with a changed environment, for the start-up failures
// that only a whole run shows (no display, missing assets): its exit code or signal and what it wrote.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace storm {

struct GameRun {
    int exitCode = -1;  // -1 when it did not exit by itself
    int signal = 0;     // the signal that ended it, 0 when none
    bool timedOut = false;
    std::string out;
    std::string err;
};

// Environment changes: a value sets the variable, no value removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

// What else the child meets: a signal sent after a while, a limit on the size of the files it writes
// (a disk that fills up; writes past it fail with EFBIG).
struct ChildConditions {
    int signal = 0;  // 0: none
    double signalAfterSeconds = 0;
    long long fileSizeLimit = -1;  // bytes; -1: none
};

// The game binary of this build, with `args`; killed after `timeoutSeconds`.
GameRun RunGame(const std::vector<std::string>& args, const EnvChanges& env, double timeoutSeconds = 20,
                const ChildConditions& conditions = {});

}  // namespace storm
