#pragma once
// Adds the milliseconds from its making to its end to a figure: the frame's profiling phases, each one
// scope. Without a figure to add to it reads no clock at all.
#include "engine/time/CpuClock.h"

namespace engine {

// Milliseconds of the monotonic wall clock; only differences mean anything.
double WallMs();

class ScopedTimer {
  public:
    using Clock = double (*)();
    explicit ScopedTimer(double* into, Clock now = WallMs)
        : into_(into), now_(now), start_(into ? now() : 0) {}
    ~ScopedTimer() {
        if (into_) *into_ += now_() - start_;
    }
    ScopedTimer(const ScopedTimer&) = delete;
    ScopedTimer& operator=(const ScopedTimer&) = delete;

  private:
    double* into_;
    Clock now_;
    double start_;
};

}  // namespace engine
