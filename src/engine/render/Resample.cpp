#include "engine/render/Resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/BackgroundTask.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

struct Tap {
    int index;
    float weight;
};

// For each of `dn` result pixels along an axis, the source pixels under it and their shares: result
// pixel i has taps[first[i]] to taps[first[i + 1]] (one flat list, walked in order).
struct Taps {
    std::vector<Tap> taps;
    std::vector<int> first;
    int Count(int i) const { return first[static_cast<size_t>(i) + 1] - first[static_cast<size_t>(i)]; }
    const Tap* Of(int i) const { return taps.data() + first[static_cast<size_t>(i)]; }
};

Taps TapsOf(int sn, int dn) {
    Taps t;
    t.first.reserve(static_cast<size_t>(dn) + 1);
    const double k = static_cast<double>(sn) / dn;
    for (int i = 0; i < dn; ++i) {
        t.first.push_back(static_cast<int>(t.taps.size()));
        const double lo = i * k, hi = (i + 1) * k;
        for (int s = static_cast<int>(std::floor(lo)); s < static_cast<int>(std::ceil(hi)) && s < sn; ++s) {
            const double overlap = std::min<double>(hi, s + 1) - std::max<double>(lo, s);
            if (overlap > 0) t.taps.push_back({s, static_cast<float>(overlap / k)});
        }
    }
    t.first.push_back(static_cast<int>(t.taps.size()));
    return t;
}

// The sums are kept as four floats a pixel. With SSE2 they are in the order of the pixel's bytes in
// memory (blue, green, red, alpha) and four at once; otherwise red, green, blue, alpha. Either way each
// channel's sum takes the same steps in the same order, so both give the same pixels.
#if defined(__SSE2__)

// One source row across: each result pixel's premultiplied sums over its taps.
void Across(const uint32_t* row, const Taps& xt, int dw, float* out) {
    const __m128i zero = _mm_setzero_si128();
    const __m128 keepColour = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    const __m128 alphaOne = _mm_setr_ps(0, 0, 0, 1);
    for (int x = 0; x < dw; ++x, out += 4) {
        __m128 sum = _mm_setzero_ps();
        const Tap* t = xt.Of(x);
        for (int n = xt.Count(x); n > 0; --n, ++t) {
            const uint32_t p = row[t->index];
            const float pa = static_cast<float>(p >> 24) * t->weight;
            const __m128i bytes =
                _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), zero), zero);
            // Colour times its share of alpha; the alpha lane adds the share itself.
            const __m128 channels = _mm_or_ps(_mm_and_ps(_mm_cvtepi32_ps(bytes), keepColour), alphaOne);
            sum = _mm_add_ps(sum, _mm_mul_ps(channels, _mm_set1_ps(pa)));
        }
        _mm_storeu_ps(out, sum);
    }
}

// Straight-alpha pixels from premultiplied sums.
void Finish(const float* in, int dw, uint32_t* dst) {
    const __m128 most = _mm_set1_ps(255.f), half = _mm_set1_ps(0.5f);
    for (int x = 0; x < dw; ++x, in += 4) {
        const float a = in[3];
        uint32_t out = 0;
        if (a > 0.5f) {
            const __m128 c = _mm_add_ps(_mm_min_ps(_mm_div_ps(_mm_loadu_ps(in), _mm_set1_ps(a)), most), half);
            const __m128i i = _mm_cvttps_epi32(c);
            const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(i, i), i);
            out = static_cast<uint32_t>(std::min(a, 255.f) + 0.5f) << 24 |
                  (static_cast<uint32_t>(_mm_cvtsi128_si32(packed)) & 0xFFFFFFu);
        }
        dst[x] = out;
    }
}

// The weighted sum of source rows across, into `out`.
void Down(const float* const* rows, const Tap* taps, int n, int dw, float* out) {
    for (int x = 0; x < dw; ++x) {
        __m128 sum = _mm_setzero_ps();
        for (int i = 0; i < n; ++i)
            sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(rows[i] + x * 4), _mm_set1_ps(taps[i].weight)));
        _mm_storeu_ps(out + x * 4, sum);
    }
}

#else

void Across(const uint32_t* row, const Taps& xt, int dw, float* out) {
    for (int x = 0; x < dw; ++x, out += 4) {
        float r = 0, g = 0, b = 0, a = 0;
        const Tap* t = xt.Of(x);
        for (int n = xt.Count(x); n > 0; --n, ++t) {
            const uint32_t p = row[t->index];
            const float pa = static_cast<float>(p >> 24) * t->weight;
            a += pa;
            r += static_cast<float>((p >> 16) & 255) * pa;
            g += static_cast<float>((p >> 8) & 255) * pa;
            b += static_cast<float>(p & 255) * pa;
        }
        out[0] = r;
        out[1] = g;
        out[2] = b;
        out[3] = a;
    }
}

void Finish(const float* in, int dw, uint32_t* dst) {
    for (int x = 0; x < dw; ++x, in += 4) {
        const float a = in[3];
        uint32_t out = 0;
        if (a > 0.5f) {
            auto channel = [&](float v) { return static_cast<uint32_t>(std::min(v / a, 255.f) + 0.5f); };
            out = static_cast<uint32_t>(std::min(a, 255.f) + 0.5f) << 24 | channel(in[0]) << 16 |
                  channel(in[1]) << 8 | channel(in[2]);
        }
        dst[x] = out;
    }
}

void Down(const float* const* rows, const Tap* taps, int n, int dw, float* out) {
    for (int x = 0; x < dw * 4; ++x) {
        float sum = 0;
        for (int i = 0; i < n; ++i) sum += rows[i][x] * taps[i].weight;
        out[x] = sum;
    }
}

#endif

// Source rows copied aside before a resize in place is split into bands: the rows a band still reads
// that the bands after it write over.
struct SavedRows {
    int first = 0, count = 0;
    std::vector<uint32_t> pixels;
};

// Result rows [y0, y1), into `dst` (tightly packed), each from the source rows under it.
void ResampleRows(const uint32_t* src, int pitch, const Taps& xt, const Taps& yt, int dw, uint32_t* dst,
                  int y0, int y1, const SavedRows& saved) {
    // Across first, into premultiplied floats, then down. Only the source rows a result row needs are
    // held, in a ring of rows: a whole picture of floats would be four times the picture's own size.
    int ringRows = 1;
    for (int y = y0; y < y1; ++y) ringRows = std::max(ringRows, yt.Count(y) + 1);
    const size_t rowFloats = static_cast<size_t>(dw) * 4;
    std::vector<float> ring(static_cast<size_t>(ringRows) * rowFloats), down(rowFloats);
    std::vector<int> rowIn(static_cast<size_t>(ringRows), -1);  // the source row each slot holds
    auto sourceRow = [&](int y) {
        if (y >= saved.first && y < saved.first + saved.count)
            return saved.pixels.data() + static_cast<size_t>(y - saved.first) * pitch;
        return src + static_cast<size_t>(y) * pitch;
    };
    auto across = [&](int y) -> const float* {
        const size_t slot = static_cast<size_t>(y % ringRows);
        float* out = &ring[slot * rowFloats];
        if (rowIn[slot] == y) return out;
        rowIn[slot] = y;
        Across(sourceRow(y), xt, dw, out);
        return out;
    };
    std::vector<const float*> rows;
    for (int y = y0; y < y1; ++y) {
        const Tap* taps = yt.Of(y);
        const int n = yt.Count(y);
        if (n == 1 && taps[0].weight == 1.f) {
            // A result row that is one source row whole (the height kept): its sums as they are, which
            // adding them once with a weight of one would give exactly.
            Finish(across(taps[0].index), dw, dst + static_cast<size_t>(y) * dw);
            continue;
        }
        rows.clear();
        for (int i = 0; i < n; ++i) rows.push_back(across(taps[i].index));
        Down(rows.data(), taps, n, dw, down.data());
        Finish(down.data(), dw, dst + static_cast<size_t>(y) * dw);
    }
}

// Bands of a large resize, made at once; a resize in place is split only where few rows need saving.
constexpr int kBands = 4;
constexpr int64_t kBandedPixels = 256 * 1024;  // result pixels from which bands pay for their threads
constexpr int kMostSavedRows = 16;             // per band, for a resize in place

// For a resize in place in `bands` bands starting at result rows bandStart(b): copies aside, for each band
// but the last, the source rows it still reads that the bands after it write over (from result row
// bandStart(b + 1) on). False, keeping nothing, when a band would need more than kMostSavedRows.
template <class BandStart>
bool SaveRowsWrittenOver(const uint32_t* src, int pitch, int dw, const Taps& yt, int bands,
                         BandStart bandStart, std::array<SavedRows, kBands>& saved) {
    for (int b = 0; b + 1 < bands; ++b) {
        const int next = bandStart(b + 1);
        SavedRows& s = saved[static_cast<size_t>(b)];
        const int lastRead = (yt.Of(next - 1) + yt.Count(next - 1) - 1)->index;
        const int firstWrittenOver = static_cast<int>(int64_t{next} * dw / pitch);
        s.first = std::max(firstWrittenOver, yt.Of(bandStart(b))->index);
        s.count = std::max(0, lastRead + 1 - s.first);
        if (s.count > kMostSavedRows) {
            saved = {};
            return false;
        }
    }
    for (int b = 0; b + 1 < bands; ++b) {
        SavedRows& s = saved[static_cast<size_t>(b)];
        s.pixels.assign(src + static_cast<size_t>(s.first) * pitch,
                        src + static_cast<size_t>(s.first + s.count) * pitch);
    }
    return true;
}

}  // namespace

void ResampleArea(const uint32_t* src, int sw, int sh, int pitch, uint32_t* dst, int dw, int dh) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    const Taps xt = TapsOf(sw, dw), yt = TapsOf(sh, dh);
    int bands = static_cast<int64_t>(dw) * dh >= kBandedPixels && dh >= kBands ? kBands : 1;
    const auto bandStart = [&](int b) { return static_cast<int>(int64_t{dh} * b / bands); };
    std::array<SavedRows, kBands> saved{};
    if (bands > 1 && dst == src && !SaveRowsWrittenOver(src, pitch, dw, yt, bands, bandStart, saved))
        bands = 1;
    MakeInParts<bool>(
        bands,
        [&](int b) {
            ResampleRows(src, pitch, xt, yt, dw, dst, bandStart(b), bandStart(b + 1),
                         saved[static_cast<size_t>(b)]);
            return true;
        },
        [](bool) {});
}

}  // namespace engine
