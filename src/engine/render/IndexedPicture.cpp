#include "engine/render/IndexedPicture.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Whether pixels [x0, x1) of the row are all `c`.
bool All(const uint32_t* row, int x0, int x1, uint32_t c) {
    return std::all_of(row + x0, row + x1, [c](uint32_t p) { return p == c; });
}

// Colours to their places in a list, which gets each new one at its end: open addressing, at most
// half full.
class ColourIndices {
  public:
    explicit ColourIndices(std::vector<uint32_t>& colours) : colours_(colours) { Grow(10); }
    // Where `c` is in the list, added when new; false when it is new and the list is full.
    bool Find(uint32_t c, uint32_t& index) {
        for (size_t i = Slot(c);; i = (i + 1) & (slots_.size() - 1)) {
            const int32_t s = slots_[i];
            if (s >= 0 && colours_[static_cast<size_t>(s)] == c) {
                index = static_cast<uint32_t>(s);
                return true;
            }
            if (s >= 0) continue;
            if (colours_.size() == IndexedPicture::kMaxColours) return false;
            index = static_cast<uint32_t>(colours_.size());
            slots_[i] = static_cast<int32_t>(index);
            colours_.push_back(c);
            if (colours_.size() * 2 > slots_.size()) Grow(bits_ + 1);
            return true;
        }
    }

  private:
    size_t Slot(uint32_t c) const { return (c * 0x9E3779B1u) >> (32 - bits_); }
    void Grow(int bits) {
        bits_ = bits;
        slots_.assign(size_t{1} << bits, -1);
        for (size_t k = 0; k < colours_.size(); ++k) {
            size_t i = Slot(colours_[k]);
            while (slots_[i] >= 0) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = static_cast<int32_t>(k);
        }
    }
    std::vector<uint32_t>& colours_;
    std::vector<int32_t> slots_;
    int bits_ = 0;
};

}  // namespace

bool IndexedPicture::Keep(const uint32_t* pixels, int w, int h, int pitch) {
    *this = IndexedPicture{};
    if (w <= 0 || h <= 0) return false;
    auto row = [&](int y) { return pixels + static_cast<size_t>(y) * pitch; };
    // The border: the rows, then the columns, that are all the top-left pixel's colour.
    const uint32_t border = pixels[0];
    int y0 = 0, y1 = h;
    while (y0 < h && All(row(y0), 0, w, border)) ++y0;
    while (y1 > y0 && All(row(y1 - 1), 0, w, border)) --y1;
    int x0 = w, x1 = 0;
    for (int y = y0; y < y1; ++y) {
        const uint32_t* r = row(y);
        int a = 0, b = w;
        while (a < w && r[a] == border) ++a;
        while (b > a && r[b - 1] == border) --b;
        if (a < b) x0 = std::min(x0, a), x1 = std::max(x1, b);
    }
    if (x0 >= x1) x0 = x1 = y0 = y1 = 0;  // one colour throughout

    width_ = w;
    height_ = h;
    left_ = x0;
    top_ = y0;
    cols_ = x1 - x0;
    rows_ = y1 - y0;
    border_ = border;
    ColourIndices indices(colours_);
    // Each pixel's index, looked up only where the colour changes: runs of one colour are most of a
    // label. Two bytes an index while the colours are counted, one when they turn out few enough.
    large_.resize(static_cast<size_t>(cols_) * rows_);
    bool looked = false;
    uint32_t last = 0, lastIndex = 0;
    for (int y = 0; y < rows_; ++y) {
        const uint32_t* p = row(top_ + y) + left_;
        uint16_t* out = large_.data() + static_cast<size_t>(y) * cols_;
        for (int x = 0; x < cols_; ++x) {
            if (!looked || p[x] != last) {
                if (!indices.Find(p[x], lastIndex)) {
                    *this = IndexedPicture{};
                    return false;
                }
                looked = true;
                last = p[x];
            }
            out[x] = static_cast<uint16_t>(lastIndex);
        }
    }
    colours_.shrink_to_fit();
    if (colours_.size() <= 256) {
        small_.assign(large_.begin(), large_.end());
        std::vector<uint16_t>().swap(large_);
    }
    // White ink of its alphas (a label without an outline): each index becomes its alpha, which gives
    // its pixel without a look-up.
    white_ = !colours_.empty() &&
             std::all_of(colours_.begin(), colours_.end(), [](uint32_t c) { return (c & kWhite) == kWhite; });
    if (white_) {
        for (uint8_t& i : small_) i = static_cast<uint8_t>(colours_[i] >> 24);
        std::vector<uint32_t>().swap(colours_);
    }
    return true;
}

size_t IndexedPicture::bytes() const {
    return small_.size() + large_.size() * sizeof(uint16_t) + colours_.size() * sizeof(uint32_t);
}

template <class Index>
void IndexedPicture::Look(const Index* index, int n, uint32_t* out) const {
    // A word of indices at a time: stretches of one colour (the border's between letters, the fill's
    // and the outline's inside them) are most of a label's rows.
    constexpr int kWord = sizeof(uint64_t) / sizeof(Index);
    constexpr uint64_t kSpread = ~uint64_t{0} / ((uint64_t{1} << (8 * sizeof(Index))) - 1);
    const uint32_t* colours = colours_.data();
    int i = 0;
    for (; i + kWord <= n; i += kWord) {
        uint64_t word;
        std::memcpy(&word, index + i, sizeof word);
        if (word == index[i] * kSpread) {
            std::fill_n(out + i, kWord, colours[index[i]]);
            continue;
        }
        for (int k = 0; k < kWord; ++k) out[i + k] = colours[index[i + k]];
    }
    for (; i < n; ++i) out[i] = colours[index[i]];
}

void IndexedPicture::LookWhite(const uint8_t* alpha, int n, uint32_t* out) {
    for (int i = 0; i < n; ++i) out[i] = static_cast<uint32_t>(alpha[i]) << 24 | kWhite;
}

void IndexedPicture::Row(int y, int x0, int x1, uint32_t* out) const {
    if (y < top_ || y >= top_ + rows_) {
        std::fill(out, out + (x1 - x0), border_);
        return;
    }
    const int in0 = std::clamp(left_, x0, x1), in1 = std::clamp(left_ + cols_, x0, x1);
    std::fill(out, out + (in0 - x0), border_);
    const size_t at = static_cast<size_t>(y - top_) * cols_ + (in0 - left_);
    if (white_) {
        LookWhite(small_.data() + at, in1 - in0, out + (in0 - x0));
    } else if (!small_.empty()) {
        Look(small_.data() + at, in1 - in0, out + (in0 - x0));
    } else if (!large_.empty()) {
        Look(large_.data() + at, in1 - in0, out + (in0 - x0));
    }
    std::fill(out + (in1 - x0), out + (x1 - x0), border_);
}

void IndexedPicture::Pixels(std::vector<uint32_t>& out) const {
    out.resize(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) Row(y, 0, width_, out.data() + static_cast<size_t>(y) * width_);
}

}  // namespace engine
