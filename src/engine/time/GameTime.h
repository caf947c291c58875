#pragma once
// Frame time, the game time scale and the fixed step. The engine's own clocks count integer ticks so
// that repeated frame times add up exactly; scripts read float seconds.
#include <cstdint>

namespace engine {

class GameTime {
  public:
    static constexpr int64_t kTicksPerSecond = 3'000'000;  // 1/30 s and 0.02 s are whole numbers of ticks
    static constexpr int64_t kFixedStepTicks = kTicksPerSecond / 50;
    static constexpr int64_t kMaxFrameTicks =
        kTicksPerSecond / 3;  // a long stall counts as a third of a second
    static constexpr float kFixedDeltaTime = 0.02f;

    static int64_t SecondsToTicks(double s);
    static double TicksToSeconds(int64_t t) { return static_cast<double>(t) / kTicksPerSecond; }

    float timeScale = 1;
    int targetFrameRate = 30;

    // Starts a frame that took `unscaledTicks` of real (or simulated) time.
    void BeginFrame(int64_t unscaledTicks);
    // How many fixed steps the accumulated game time holds; consumes them.
    int TakeFixedSteps();

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    int64_t frameScaledTicks() const { return frameScaledTicks_; }
    int64_t totalScaledTicks() const { return totalScaledTicks_; }
    int64_t totalUnscaledTicks() const { return totalUnscaledTicks_; }
    double time() const { return TicksToSeconds(totalScaledTicks_); }
    double unscaledTime() const { return TicksToSeconds(totalUnscaledTicks_); }
    int64_t frameCount() const { return frameCount_; }
    bool inFixedStep = false;

  private:
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    int64_t frameScaledTicks_ = 0, totalScaledTicks_ = 0, totalUnscaledTicks_ = 0;
    int64_t fixedAccumulator_ = 0;
    int64_t frameCount_ = 0;
};

}  // namespace engine
