#pragma once
// A picture of few colours kept as an index a pixel into its colours: a byte a pixel instead of four
// for up to 256 colours, two for up to 65536. A label is such a picture: white ink of 256 alphas, or
// with an outline, the outline's alphas and the fill's over it. The border of one colour around the
// rest (a label's clear rows and columns) is not kept either. Every pixel it gives back is exactly the
// one it was made from, so whatever is drawn from it looks exactly as the picture would.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class IndexedPicture {
  public:
    static constexpr size_t kMaxColours = 65536;

    // Keeps the w x h picture (0xAARRGGBB, `pitch` pixels a row); false, keeping nothing, when it has
    // more than kMaxColours colours.
    bool Keep(const uint32_t* pixels, int w, int h, int pitch);

    int width() const { return width_; }
    int height() const { return height_; }
    size_t bytes() const;

    // Pixels [x0, x1) of row y into out[0] to out[x1 - x0 - 1]; all inside the picture.
    void Row(int y, int x0, int x1, uint32_t* out) const;
    // The whole picture, `width()` pixels a row.
    void Pixels(std::vector<uint32_t>& out) const;

  private:
    static constexpr uint32_t kWhite = 0x00FFFFFFu;

    template <class Index>
    void Look(const Index* index, int n, uint32_t* out) const;
    static void LookWhite(const uint8_t* alpha, int n, uint32_t* out);

    int width_ = 0, height_ = 0;
    // The kept rectangle: columns [left_, left_ + cols_), rows [top_, top_ + rows_); border_ outside.
    int left_ = 0, top_ = 0, cols_ = 0, rows_ = 0;
    uint32_t border_ = 0;
    std::vector<uint32_t> colours_;  // none when white_
    bool white_ = false;             // every colour white: small_ holds the alphas themselves
    std::vector<uint8_t> small_;     // with up to 256 colours
    std::vector<uint16_t> large_;    // with more
};

}  // namespace engine
