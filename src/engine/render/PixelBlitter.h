#pragma once
// Drawing into a 32-bit 0xAARRGGBB picture with our own loops: the software path of the renderer.
// Pictures are read where they are (a sprite's pixels, a label's surface), turned, tinted, faded and
// resized while they are drawn, so no drawing needs a second copy of a picture; a picture kept as
// indexed colours (a label) has its rows made as they are drawn.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/IndexedPicture.h"
#include "engine/render/Orientation.h"
#include "engine/render/PixelSpans.h"

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
};

// The rectangle both cover (empty when none).
PixelRect Intersect(PixelRect a, PixelRect b);

// Where drawing goes: `clip` must lie inside the picture.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // pixels a row
    PixelRect clip;
};

// A picture's pixels as they are kept: 0xAARRGGBB, `pitch` pixels a row; or, with `indexed`, a picture
// kept as indexed colours (then `pixels` is none and `pitch` the width).
struct PixelSource {
    const uint32_t* pixels;
    int width, height, pitch;
    const IndexedPicture* indexed = nullptr;
};

// A rectangle of a picture to draw: `rect` in the picture's pixels (row 0 at the top).
struct PixelPiece {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    PixelRect rect;
    // Where the picture `pixels` starts is not clear (its whole picture, not only the piece), when
    // known: blending and adding then leave its clear stretches out.
    const PixelSpans* spans = nullptr;
    // The picture kept as indexed colours, `pixels` none and `pitch` its width: its rows are made as
    // they are drawn, and `rect` must lie inside it.
    const IndexedPicture* indexed = nullptr;
};

enum class PixelBlend {
    Copy,   // the source replaces what is there
    Blend,  // over what is there, by the source's alpha
    Add,    // added to what is there, by the source's alpha
};

// A colour multiplied into every source pixel, alpha included.
struct Modulation {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool Neutral() const { return (r & g & b & a) == 255; }
};

// Which loops draw: the plain ones and the portable ones (four pixels at a time in the compiler's
// vector types) run everywhere, the wider ones where the processor has their instructions. All of them
// give exactly the same pixels. The widest the processor has is chosen at start;
// TP_PIXEL_PATH=plain|portable|sse2|sse41|avx2 in the environment asks for another one it has.
enum class PixelPath { Plain, Portable, Sse2, Sse41, Avx2 };

// The paths this build can run on this processor, plain first and the widest last.
std::vector<PixelPath> AvailablePixelPaths();
// The path every blitter draws with now.
PixelPath ActivePixelPath();
// Makes every blitter draw with `path` (tests compare the paths); false, changing nothing, when this
// processor cannot run it.
bool UsePixelPath(PixelPath path);
std::string_view PixelPathName(PixelPath path);

class PixelBlitter {
  public:
    // Fills `r` with one colour (0xAARRGGBB, straight alpha).
    void Fill(const PixelTarget& to, PixelRect r, uint32_t colour, PixelBlend blend);
    // Draws `piece` into `dest` turned by `o`. When the turned piece is not dest's size each screen
    // pixel shows the piece's pixel under its centre.
    void Blit(const PixelTarget& to, PixelRect dest, const PixelPiece& piece, Orientation o, Modulation mod,
              PixelBlend blend);
    // Draws `piece` onto the parallelogram with corners `corners` (the piece's top-left, top-right,
    // bottom-right, bottom-left, in screen pixels), each screen pixel whose centre is inside showing
    // the piece's pixel there. Without a piece the parallelogram is filled with the modulation's colour.
    void BlitQuad(const PixelTarget& to, const Vec2 (&corners)[4], const PixelPiece* piece, Modulation mod,
                  PixelBlend blend);

    // A one-pixel line from a to b, both drawn.
    void Line(const PixelTarget& to, Vec2 a, Vec2 b, uint32_t colour);

  private:
    // How the rows of a piece with spans are drawn at one size and clip: each destination column's
    // offset in its picture row (resized pieces), and each turned row's stretches. Effects of one age
    // share them, and an effect at its own size has them wherever it is drawn, so they are kept for
    // the next blits alike.
    struct RowPlan {
        uint64_t spansId = 0;  // 0: unused
        PixelRect rect;
        bool flipX = false, flipY = false;
        int destW = 0, x0 = 0, width = 0;
        uint64_t lastUse = 0;
        std::vector<int32_t> columns;
        std::vector<int32_t> rowStart;  // per turned row, its first stretch in `runs`; one more at the end
        std::vector<int32_t> runs;      // first and past-the-last destination column pairs
    };
    // Labels have plans too: a match's or a menu's labels and effects come to more than 32 a frame,
    // which made plans over every frame.
    static constexpr int kPlans = 64;
    // An indexed picture's piece as pixels of the whole picture, made for one draw (quarter and free
    // turns read across its rows); LetGoOfWhole() after the draw.
    PixelPiece Whole(const PixelPiece& piece);
    void LetGoOfWhole();
    const RowPlan& PlanFor(const PixelSpans& spans, const PixelPiece& piece, Orientation o, int destW, int x0,
                           int width);
    RowPlan plans_[kPlans];
    uint64_t planUses_ = 0;
    std::vector<int32_t> columns_;  // per destination column: its source pixel's offset in the row
    std::vector<int32_t> starts_;   // per turned piece column: the first destination column showing it
    std::vector<int32_t> runs_;     // a row's stretches to draw: first and past-the-last column pairs
    std::vector<uint32_t> row_;     // an indexed picture's row, from the piece's left to the picture's right
    std::vector<uint32_t> whole_;   // Whole()'s pixels, only while drawn
};

}  // namespace engine
