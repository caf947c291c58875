#pragma once
// A fixed ring of mixer commands from the main thread (the only writer) to the mixing thread (the
// only reader). Neither side ever waits on the other or allocates.
#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/Mixer.h"

namespace engine {

class CommandQueue {
  public:
    static constexpr uint64_t kCapacity = 4096;

    // Main thread. False when the ring is full.
    bool Push(const MixerCommand& c) {
        const uint64_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) >= kCapacity) return false;
        ring_[head % kCapacity] = c;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    // Mixing thread. False when empty.
    bool Pop(MixerCommand& out) {
        const uint64_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return false;
        out = ring_[tail % kCapacity];
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

  private:
    std::array<MixerCommand, kCapacity> ring_{};
    alignas(64) std::atomic<uint64_t> head_{0};
    alignas(64) std::atomic<uint64_t> tail_{0};
};

}  // namespace engine
