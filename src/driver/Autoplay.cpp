#include "driver/Autoplay.h"

#include "driver/Runtime.h"

namespace driver {

struct AutoplayDirector::State {
    Runtime& runtime;
    CommandLine cmd;
};

AutoplayDirector::AutoplayDirector(Runtime& runtime, const CommandLine& cmd)
    : state_(std::make_unique<State>(State{runtime, cmd})) {}

AutoplayDirector::~AutoplayDirector() = default;

void AutoplayDirector::BeforeFrame() {}

bool AutoplayDirector::Finished() const { return false; }

}  // namespace driver
