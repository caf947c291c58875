#pragma once
// Uniform random numbers, seeded once per run so that a run with the same seed repeats exactly.
#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // A float in [min, max], both ends possible.
    float Range(float min, float max);
    // An integer in [min, maxExclusive).
    int Range(int min, int maxExclusive);
    uint64_t seed() const { return seed_; }

  private:
    uint64_t seed_ = 1;
    uint64_t state_[2] = {};
};

}  // namespace engine
