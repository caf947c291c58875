#include "engine/render/PixelBlitter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

constexpr int kMaxLineSpan = 1 << 16;

// Two pixels at a time, a 16-bit lane per byte (blue, green, red, alpha, as they lie in memory). Every
// sum is divided by 255 with rounding: colour s * a + d * (255 - a), alpha a + d * (255 - a), and a
// tint multiplies each byte, alpha included.
using Lanes = uint16_t __attribute__((vector_size(16)));
using Bytes = uint8_t __attribute__((vector_size(8)));

inline Lanes Load2(const uint32_t* p) {
    Bytes b;
    std::memcpy(&b, p, sizeof b);
    return __builtin_convertvector(b, Lanes);
}
inline void Store2(uint32_t* p, Lanes v) {
    const Bytes b = __builtin_convertvector(v, Bytes);
    std::memcpy(p, &b, sizeof b);
}
// x / 255 rounded, for lanes up to 65535 - 128.
inline Lanes Div255(Lanes x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}
inline Lanes AlphaOf(Lanes v) { return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7); }

constexpr Lanes kColourLanes = {0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0};
constexpr Lanes kAlphaLanes = {0, 0, 0, 255, 0, 0, 0, 255};

template <PixelBlend B>
inline Lanes Put2(Lanes d, Lanes s) {
    if constexpr (B == PixelBlend::Copy) {
        return s;
    } else if constexpr (B == PixelBlend::Blend) {
        // Colour: s * a + d * (1 - a); alpha: a + d * (1 - a).
        const Lanes a = AlphaOf(s);
        return Div255(((s & kColourLanes) | kAlphaLanes) * a + d * (255 - a));
    } else {
        const Lanes sum = d + (Div255(s * AlphaOf(s)) & kColourLanes);
        const Lanes over = reinterpret_cast<Lanes>(sum > 255);
        return (sum & ~over) | (over & 255);
    }
}

// A row of n pixels from s onto d.
template <PixelBlend B, bool Mod>
void Row(uint32_t* d, const uint32_t* s, int n, Modulation m) {
    const Lanes mod = {m.b, m.g, m.r, m.a, m.b, m.g, m.r, m.a};
    int i = 0;
    auto pair = [&](uint32_t* to, const uint32_t* from) {
        Lanes p = Load2(from);
        if constexpr (Mod) p = Div255(p * mod);
        Store2(to, Put2<B>(Load2(to), p));
    };
    for (; i + 2 <= n; i += 2) pair(d + i, s + i);
    if (i < n) {
        // The last of an odd row, paired with a pixel that is thrown away.
        uint32_t to[2] = {d[i], 0}, from[2] = {s[i], 0};
        pair(to, from);
        d[i] = to[0];
    }
}

using RowFn = void (*)(uint32_t*, const uint32_t*, int, Modulation);

RowFn PickRow(PixelBlend blend, bool mod) {
    switch (blend) {
        case PixelBlend::Copy:
            return mod ? Row<PixelBlend::Copy, true> : Row<PixelBlend::Copy, false>;
        case PixelBlend::Blend:
            return mod ? Row<PixelBlend::Blend, true> : Row<PixelBlend::Blend, false>;
        case PixelBlend::Add:
            break;
    }
    return mod ? Row<PixelBlend::Add, true> : Row<PixelBlend::Add, false>;
}

// Pixels gathered from a row of a turned or resized picture, a chunk at a time.
constexpr int kChunk = 256;

// The piece's pixel under the centre of destination pixel i of n, along an axis the piece has m of.
inline int Sample(int i, int n, int m) {
    return n == m ? i
                  : static_cast<int>((2 * static_cast<int64_t>(i) + 1) * m / (2 * static_cast<int64_t>(n)));
}

}  // namespace

PixelRect Intersect(PixelRect a, PixelRect b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void PixelBlitter::Fill(const PixelTarget& to, PixelRect r, uint32_t colour, PixelBlend blend) {
    const PixelRect c = Intersect(r, to.clip);
    if (c.Empty()) return;
    if (blend != PixelBlend::Copy && (colour >> 24) == 0) return;
    if (blend == PixelBlend::Copy) {
        for (int y = c.y; y < c.y + c.h; ++y)
            std::fill_n(to.pixels + static_cast<size_t>(y) * to.pitch + c.x, c.w, colour);
        return;
    }
    uint32_t run[kChunk];
    std::fill_n(run, kChunk, colour);
    const RowFn row = PickRow(blend, false);
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = 0; x < c.w; x += kChunk)
            row(to.pixels + static_cast<size_t>(y) * to.pitch + c.x + x, run, std::min(kChunk, c.w - x), {});
}

void PixelBlitter::Blit(const PixelTarget& to, PixelRect dest, const PixelPiece& piece, Orientation o,
                        Modulation mod, PixelBlend blend) {
    const PixelRect c = Intersect(dest, to.clip);
    const int pw = piece.rect.w, ph = piece.rect.h;
    if (c.Empty() || pw <= 0 || ph <= 0) return;
    const int tw = o.swap ? ph : pw, th = o.swap ? pw : ph;  // the piece once turned
    const bool plain = mod.Neutral();

    // Offsets in the source of a turned column and a turned row.
    auto columnOffset = [&](int tx) -> int32_t {
        if (!o.swap) return o.flipX ? pw - 1 - tx : tx;
        return (o.flipX ? ph - 1 - tx : tx) * piece.pitch;
    };
    auto rowOffset = [&](int ty) -> int64_t {
        if (!o.swap) return static_cast<int64_t>(o.flipY ? ph - 1 - ty : ty) * piece.pitch;
        return o.flipY ? pw - 1 - ty : ty;
    };
    const uint32_t* origin = piece.pixels + static_cast<size_t>(piece.rect.y) * piece.pitch + piece.rect.x;

    if (plain && blend == PixelBlend::Copy && o.Identity() && dest.w == tw && dest.h == th) {
        for (int y = c.y; y < c.y + c.h; ++y)
            std::memcpy(to.pixels + static_cast<size_t>(y) * to.pitch + c.x,
                        origin + rowOffset(y - dest.y) + (c.x - dest.x), static_cast<size_t>(c.w) * 4);
        return;
    }
    const RowFn row = PickRow(blend, !plain);
    if (!o.swap && !o.flipX && dest.w == tw) {
        // Source rows run along screen rows as they are: drawn straight from the picture.
        for (int y = c.y; y < c.y + c.h; ++y)
            row(to.pixels + static_cast<size_t>(y) * to.pitch + c.x,
                origin + rowOffset(Sample(y - dest.y, dest.h, th)) + (c.x - dest.x), c.w, mod);
        return;
    }
    columns_.resize(static_cast<size_t>(c.w));
    for (int i = 0; i < c.w; ++i)
        columns_[static_cast<size_t>(i)] = columnOffset(Sample(c.x - dest.x + i, dest.w, tw));
    uint32_t gathered[kChunk];
    for (int y = c.y; y < c.y + c.h; ++y) {
        const uint32_t* from = origin + rowOffset(Sample(y - dest.y, dest.h, th));
        uint32_t* d = to.pixels + static_cast<size_t>(y) * to.pitch + c.x;
        for (int x = 0; x < c.w; x += kChunk) {
            const int n = std::min(kChunk, c.w - x);
            const int32_t* cols = columns_.data() + x;
            for (int i = 0; i < n; ++i) gathered[i] = from[cols[i]];
            row(d + x, gathered, n, mod);
        }
    }
}

void PixelBlitter::BlitQuad(const PixelTarget& to, const Vec2 (&p)[4], const PixelPiece* piece,
                            Modulation mod, PixelBlend blend) {
    const Vec2 across = p[1] - p[0], down = p[3] - p[0];
    const float det = across.x * down.y - across.y * down.x;
    if (std::fabs(det) < 1e-6f) return;
    float x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0;
    for (const Vec2& q : p) {
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return;
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    // Within a pixel of the clip, so that the conversions below stay in range.
    const PixelRect& c = to.clip;
    x0 = std::clamp(x0, c.x - 1.f, c.x + c.w + 1.f);
    x1 = std::clamp(x1, c.x - 1.f, c.x + c.w + 1.f);
    y0 = std::clamp(y0, c.y - 1.f, c.y + c.h + 1.f);
    y1 = std::clamp(y1, c.y - 1.f, c.y + c.h + 1.f);
    const int top = std::max(to.clip.y, static_cast<int>(std::floor(y0)));
    const int bottom = std::min(to.clip.y + to.clip.h, static_cast<int>(std::ceil(y1)));
    const int left = std::max(to.clip.x, static_cast<int>(std::floor(x0)));
    const int right = std::min(to.clip.x + to.clip.w, static_cast<int>(std::ceil(x1)));
    if (top >= bottom || left >= right) return;

    // Where a screen point lies across (s) and down (t) the parallelogram, both 0 to 1 inside it.
    const float dsdx = down.y / det, dtdx = -across.y / det;
    const int pw = piece ? piece->rect.w : 1, ph = piece ? piece->rect.h : 1;
    if (pw <= 0 || ph <= 0) return;
    // Without a piece: the colour itself, drawn as it is.
    uint32_t gathered[kChunk];
    if (!piece) {
        std::fill_n(gathered, kChunk,
                    static_cast<uint32_t>(mod.a) << 24 | static_cast<uint32_t>(mod.r) << 16 |
                        static_cast<uint32_t>(mod.g) << 8 | mod.b);
    }
    const RowFn row = PickRow(blend, piece && !mod.Neutral());
    const uint32_t* origin =
        piece ? piece->pixels + static_cast<size_t>(piece->rect.y) * piece->pitch + piece->rect.x : nullptr;
    for (int y = top; y < bottom; ++y) {
        const float qy = y + 0.5f - p[0].y, qx = left + 0.5f - p[0].x;
        const float s0 = (qx * down.y - qy * down.x) / det, t0 = (across.x * qy - across.y * qx) / det;
        // Columns (from `left`) whose centres are inside: 0 <= s0 + i * dsdx < 1, and the same for t.
        float lo = 0, hi = static_cast<float>(right - left);
        auto keep = [&](float v0, float dv) {
            if (dv == 0) {
                if (v0 < 0 || v0 >= 1) hi = lo;
                return;
            }
            float a = -v0 / dv, b = (1 - v0) / dv;
            if (dv < 0) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        keep(s0, dsdx);
        keep(t0, dtdx);
        const float width = static_cast<float>(right - left);
        const int i0 = static_cast<int>(std::ceil(std::clamp(lo, 0.f, width)));
        const int i1 = static_cast<int>(std::ceil(std::clamp(hi, 0.f, width)));
        if (i0 >= i1) continue;
        uint32_t* d = to.pixels + static_cast<size_t>(y) * to.pitch + left;
        for (int x = i0; x < i1; x += kChunk) {
            const int n = std::min(kChunk, i1 - x);
            if (piece) {
                for (int i = 0; i < n; ++i) {
                    const int u = std::clamp(static_cast<int>((s0 + (x + i) * dsdx) * pw), 0, pw - 1);
                    const int v = std::clamp(static_cast<int>((t0 + (x + i) * dtdx) * ph), 0, ph - 1);
                    gathered[i] = origin[static_cast<size_t>(v) * piece->pitch + u];
                }
            }
            row(d + x, gathered, n, mod);
        }
    }
}

void PixelBlitter::Line(const PixelTarget& to, Vec2 a, Vec2 b, uint32_t colour) {
    for (float v : {a.x, a.y, b.x, b.y})
        if (!(std::fabs(v) < kMaxLineSpan)) return;  // far off the picture, or not a number
    int x0 = static_cast<int>(std::floor(a.x)), y0 = static_cast<int>(std::floor(a.y));
    const int x1 = static_cast<int>(std::floor(b.x)), y1 = static_cast<int>(std::floor(b.y));
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    const PixelRect& c = to.clip;
    for (int err = dx + dy;;) {
        if (x0 >= c.x && x0 < c.x + c.w && y0 >= c.y && y0 < c.y + c.h)
            to.pixels[static_cast<size_t>(y0) * to.pitch + x0] = colour;
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

}  // namespace engine
