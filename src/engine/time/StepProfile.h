#pragma once
// Where the fixed steps' time goes, for the benchmarks: the engine's whole step against the physics
// library's own step inside it. Off unless asked for, and then only a few clock reads per step.
#include <cstdint>

namespace engine {

struct StepProfile {
    bool enabled = false;
    int64_t steps = 0;
    // Wall milliseconds: every script's FixedUpdate, every scene system's step (for the physics world:
    // the transforms in, the library's step, the poses out and the callbacks) of all the steps so far.
    double fixedStepMs = 0;
    // Of which inside the physics library's world step.
    double libraryStepMs = 0;
    // Of which, too, when `parts` is set (it costs a few more clock reads a step, so the figures above
    // are taken without it): the scripts' FixedUpdates, and the physics world's work before the
    // library's step (bodies and joints brought up to date), after it (poses written back) and the
    // callbacks.
    bool parts = false;
    double scriptsMs = 0;
    double prepareMs = 0;
    double pullMs = 0;
    double deliverMs = 0;

    void Clear() { *this = StepProfile{.enabled = enabled, .parts = parts}; }
};

}  // namespace engine
