/*
 * Spreads one 64-bit seed over two state words, then steps that state once per draw. Both Range
 * overloads take their number from NextU32, so adding or dropping a draw shifts all later results.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    // Each call advances x, so the two words differ and can't both be zero, a state the generator
    // would never leave.
    state_[0] = SplitMix(x);
    state_[1] = SplitMix(x);
}

uint32_t Random::NextU32() {
    // xorshift128+: small, fast and the same on every platform.
    uint64_t s1 = state_[0];
    const uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return static_cast<uint32_t>((state_[1] + s0) >> 32);
}

float Random::Range(float min, float max) {
    double u = static_cast<double>(NextU32()) / 4294967295.0;  // both 0 and 1 reachable
    return static_cast<float>(min + (max - min) * u);
}

int Random::Range(int min, int maxExclusive) {
    // An empty range returns min without drawing, leaving the sequence where it was.
    if (maxExclusive <= min) return min;
    uint32_t span = static_cast<uint32_t>(maxExclusive - min);
    return min + static_cast<int>(NextU32() % span);
}

}  // namespace engine
