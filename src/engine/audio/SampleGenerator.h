#pragma once
// Where a generated clip's samples come from: made as they are played instead of held in memory.
// The engine asks only for frames by index; what makes them is the clip's own business.
#include <cstdint>
#include <memory>

namespace engine {

// One reader's position in a generated clip, with all the state it carries from one read to the
// next. Made on the main thread; a read never allocates, frees or waits, so the mixer can read on the
// sound card's thread. Reads that follow one another are cheapest; any frame can be asked for.
class SampleCursor {
  public:
    virtual ~SampleCursor() = default;
    // Writes frames [from, from + count) of the clip as interleaved 16-bit values into `out`
    // (count * channels of them). The frames lie within the clip.
    virtual void Read(int64_t from, int64_t count, int16_t* out) = 0;
};

class SampleGenerator {
  public:
    virtual ~SampleGenerator() = default;
    // A reader of its own (each playing voice has one), starting nowhere in particular.
    virtual std::unique_ptr<SampleCursor> NewCursor() const = 0;
};

}  // namespace engine
