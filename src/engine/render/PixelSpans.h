#pragma once
// Where a picture is not fully clear, row by row. A fully clear pixel blended or added onto the screen
// leaves the screen as it is, so the software drawing skips the clear stretches of a picture's rows:
// the tap effects, rings and outlines, are mostly empty middle.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PixelSpans {
  public:
    // Clear stretches shorter than this stay inside a run: skipping them costs more than drawing them.
    static constexpr int kMinGap = 16;

    struct Run {
        int32_t begin, end;  // columns: begin is the first not fully clear, end is past the last
    };

    // `minGap`: the shortest clear stretch between two runs of a row (at least 1).
    void Build(const uint32_t* pixels, int w, int h, int pitchPixels, int minGap = kMinGap);

    // Row y's runs, left to right; none: the row is clear.
    const Run* begin(int y) const { return runs_.data() + rowStart_[static_cast<size_t>(y)]; }
    const Run* end(int y) const { return runs_.data() + rowStart_[static_cast<size_t>(y) + 1]; }
    // Different for every Build, in the whole program: what is worked out from spans can be kept by it.
    uint64_t id() const { return id_; }
    // The most runs any row has.
    int widestRow() const { return widest_; }
    int width() const { return w_; }
    int height() const { return h_; }

  private:
    int w_ = 0, h_ = 0, widest_ = 0;
    uint64_t id_ = 0;
    std::vector<int32_t> rowStart_{0};  // per row, its first run; one more at the end
    std::vector<Run> runs_;
};

}  // namespace engine
