#pragma once
// The C allocator's settings for this game's pattern of memory use, set once, as early as possible:
// before any thread is started, so that every thread's allocations follow them.
namespace engine {

// Safe to call more than once; only the first call does anything.
void TuneAllocator();

}  // namespace engine
