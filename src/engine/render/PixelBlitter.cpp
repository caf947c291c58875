#include "engine/render/PixelBlitter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/render/PixelRows.h"

namespace engine {

namespace {

using pixel_rows::RowFn;
using pixel_rows::RowSet;
using pixel_rows::RowSource;

constexpr int kMaxLineSpan = 1 << 16;
constexpr PixelPath kPaths[] = {PixelPath::Plain, PixelPath::Portable, PixelPath::Sse2, PixelPath::Sse41,
                                PixelPath::Avx2};
constexpr int kPathCount = 5;

// Each path's loops where this build has them and this processor can run them.
struct PathTable {
    const RowSet* rows[kPathCount] = {};
    PathTable() {
        rows[0] = &pixel_rows::PlainRows();
        rows[1] = &pixel_rows::PortableRows();
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
        __builtin_cpu_init();
        rows[2] = pixel_rows::Sse2Rows();
        if (__builtin_cpu_supports("sse4.1")) rows[3] = pixel_rows::Sse41Rows();
        if (__builtin_cpu_supports("avx2")) rows[4] = pixel_rows::Avx2Rows();
#endif
    }
};

const PathTable& Paths() {
    static const PathTable table;
    return table;
}

// The widest path, or the one TP_PIXEL_PATH names when this processor has it.
PixelPath StartPath() {
    const PathTable& t = Paths();
    PixelPath best = PixelPath::Plain;
    for (int i = 0; i < kPathCount; ++i)
        if (t.rows[i]) best = kPaths[i];
    if (const char* asked = std::getenv("TP_PIXEL_PATH"))
        for (int i = 0; i < kPathCount; ++i)
            if (t.rows[i] && PixelPathName(kPaths[i]) == asked) return kPaths[i];
    return best;
}

std::atomic<PixelPath>& Active() {
    static std::atomic<PixelPath> path{StartPath()};
    return path;
}

const RowSet& ActiveRows() {
    return *Paths().rows[static_cast<int>(Active().load(std::memory_order_relaxed))];
}

// A freely turned picture's offsets are worked out a chunk of a screen row at a time (a whole number
// of the loops' blocks of 8).
constexpr int kChunk = 256;
static_assert(kChunk % 8 == 0);

// The piece's pixel under the centre of destination pixel i of n, along an axis the piece has m of.
inline int Sample(int i, int n, int m) {
    return n == m ? i
                  : static_cast<int>((2 * static_cast<int64_t>(i) + 1) * m / (2 * static_cast<int64_t>(n)));
}

// The piece's spans, when they can stand for it: an upright or mirrored piece inside the picture they
// were made for, blended or added (a copy writes clear pixels too).
const PixelSpans* UsableSpans(const PixelPiece& piece, Orientation o, PixelBlend blend) {
    const PixelSpans* s = piece.spans;
    if (!s || o.swap || blend == PixelBlend::Copy) return nullptr;
    const PixelRect& r = piece.rect;
    if (r.x < 0 || r.y < 0 || r.x + r.w > s->width() || r.y + r.h > s->height()) return nullptr;
    return s;
}

// The destination stretches [runs[2k], runs[2k + 1]) left to right that show the pixels of turned row
// `ty` of an unswapped piece that are not fully clear; `toDest` takes a stretch of turned columns
// [lo, hi) to destination columns, growing with them, `width` destination columns in all. Each stretch
// is lengthened over the clear pixels after it towards a whole number of kBlock pixels: blending and
// adding clear pixels changes nothing, and whole blocks are the loops' fastest. `runs` has room for
// the spans' widest row; returns the number of stretches.
template <class ToDest>
int RowRuns(const PixelSpans& spans, const PixelPiece& piece, Orientation o, int ty, int width,
            ToDest&& toDest, int32_t* runs) {
    constexpr int kBlock = 8;
    const int pw = piece.rect.w, ph = piece.rect.h;
    const int y = piece.rect.y + (o.flipY ? ph - 1 - ty : ty);
    const PixelSpans::Run *first = spans.begin(y), *last = spans.end(y);
    int n = 0;
    auto add = [&](const PixelSpans::Run& r) {
        const int a = std::max(r.begin - piece.rect.x, 0), b = std::min(r.end - piece.rect.x, pw);
        if (a >= b) return;
        const auto [i0, i1] = o.flipX ? toDest(pw - b, pw - a) : toDest(a, b);
        if (i0 >= i1) return;
        runs[n++] = i0;
        runs[n++] = i1;
    };
    // Mirrored, the picture's runs show right to left.
    if (o.flipX) {
        for (const PixelSpans::Run* r = last; r != first;) add(*--r);
    } else {
        for (const PixelSpans::Run* r = first; r != last; ++r) add(*r);
    }
    for (int k = 0; k < n; k += 2) {
        const int32_t room = k + 2 < n ? runs[k + 2] : width;
        const int32_t whole = runs[k] + ((runs[k + 1] - runs[k] + kBlock - 1) & ~(kBlock - 1));
        runs[k + 1] = std::min(whole, room);
    }
    return n / 2;
}

bool Inside(const PixelRect& r, int w, int h) {
    return r.x >= 0 && r.y >= 0 && r.x <= w - r.w && r.y <= h - r.h;
}

// Sample(i, n, m) for i, i + 1, ... one after the other, without a division for each.
class Samples {
  public:
    Samples(int i, int n, int m)
        : den_(2 * static_cast<int64_t>(n)),
          stepQ_(2 * static_cast<int64_t>(m) / den_),
          stepR_(2 * static_cast<int64_t>(m) % den_) {
        const int64_t num = (2 * static_cast<int64_t>(i) + 1) * m;
        q_ = num / den_;
        r_ = num % den_;
    }
    int operator*() const { return static_cast<int>(q_); }
    void operator++() {
        q_ += stepQ_;
        r_ += stepR_;
        if (r_ >= den_) {
            ++q_;
            r_ -= den_;
        }
    }

  private:
    int64_t den_, stepQ_, stepR_, q_ = 0, r_ = 0;
};

}  // namespace

std::vector<PixelPath> AvailablePixelPaths() {
    std::vector<PixelPath> out;
    for (int i = 0; i < kPathCount; ++i)
        if (Paths().rows[i]) out.push_back(kPaths[i]);
    return out;
}

PixelPath ActivePixelPath() { return Active().load(); }

bool UsePixelPath(PixelPath path) {
    const int i = static_cast<int>(path);
    if (i < 0 || i >= kPathCount || !Paths().rows[i]) return false;
    Active().store(path);
    return true;
}

std::string_view PixelPathName(PixelPath path) {
    switch (path) {
        case PixelPath::Plain:
            return "plain";
        case PixelPath::Portable:
            return "portable";
        case PixelPath::Sse2:
            return "sse2";
        case PixelPath::Sse41:
            return "sse41";
        case PixelPath::Avx2:
            return "avx2";
    }
    return "?";
}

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
    const RowFn row = ActiveRows().Get(RowSource::Same, blend, false);
    for (int y = c.y; y < c.y + c.h; ++y)
        row(to.pixels + static_cast<size_t>(y) * to.pitch + c.x, &colour, c.w, {});
}

const PixelBlitter::RowPlan& PixelBlitter::PlanFor(const PixelSpans& spans, const PixelPiece& piece,
                                                   Orientation o, int destW, int x0, int width) {
    const PixelRect& r = piece.rect;
    RowPlan* plan = &plans_[0];
    for (RowPlan& p : plans_) {
        if (p.spansId == spans.id() && p.rect.x == r.x && p.rect.y == r.y && p.rect.w == r.w &&
            p.rect.h == r.h && p.flipX == o.flipX && p.flipY == o.flipY && p.destW == destW && p.x0 == x0 &&
            p.width == width) {
            p.lastUse = ++planUses_;
            return p;
        }
        if (p.lastUse < plan->lastUse) plan = &p;
    }
    // The one used longest ago is made over for this geometry.
    RowPlan& p = *plan;
    p.spansId = spans.id();
    p.rect = r;
    p.flipX = o.flipX;
    p.flipY = o.flipY;
    p.destW = destW;
    p.x0 = x0;
    p.width = width;
    p.lastUse = ++planUses_;
    const int pw = r.w, tw = r.w, th = r.h;
    p.columns.resize(static_cast<size_t>(width));
    // Turned column t shows in destination columns starts_[t] to starts_[t + 1] - 1 (none when they
    // are equal): the samples only grow along the row.
    starts_.resize(static_cast<size_t>(tw) + 1);
    int t = 0;
    Samples sample(x0, destW, tw);
    for (int i = 0; i < width; ++i, ++sample) {
        const int at = *sample;
        for (; t <= at; ++t) starts_[static_cast<size_t>(t)] = i;
        p.columns[static_cast<size_t>(i)] = o.flipX ? pw - 1 - at : at;
    }
    for (; t <= tw; ++t) starts_[static_cast<size_t>(t)] = width;
    p.rowStart.resize(static_cast<size_t>(th) + 1);
    p.runs.clear();
    runs_.resize(2 * static_cast<size_t>(spans.widestRow()));
    for (int ty = 0; ty < th; ++ty) {
        p.rowStart[static_cast<size_t>(ty)] = static_cast<int32_t>(p.runs.size() / 2);
        const int n = RowRuns(
            spans, piece, o, ty, width,
            [&](int lo, int hi) {
                return std::pair{starts_[static_cast<size_t>(lo)], starts_[static_cast<size_t>(hi)]};
            },
            runs_.data());
        p.runs.insert(p.runs.end(), runs_.begin(), runs_.begin() + 2 * n);
    }
    p.rowStart[static_cast<size_t>(th)] = static_cast<int32_t>(p.runs.size() / 2);
    return p;
}

void PixelBlitter::Blit(const PixelTarget& to, PixelRect dest, const PixelPiece& piece, Orientation o,
                        Modulation mod, PixelBlend blend) {
    const PixelRect c = Intersect(dest, to.clip);
    const int pw = piece.rect.w, ph = piece.rect.h;
    if (c.Empty() || pw <= 0 || ph <= 0) return;
    const IndexedPicture* indexed = piece.indexed;
    if (indexed && !Inside(piece.rect, indexed->width(), indexed->height())) return;
    if (indexed && o.swap) {
        // A quarter turn reads each screen row down a column of the picture.
        Blit(to, dest, Whole(piece), o, mod, blend);
        LetGoOfWhole();
        return;
    }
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
    const uint32_t* origin =
        indexed ? nullptr : piece.pixels + static_cast<size_t>(piece.rect.y) * piece.pitch + piece.rect.x;
    // Pixels the loops may read from a row's start: the row from the piece's left to the picture's end.
    const int limit = (indexed ? indexed->width() : piece.pitch) - piece.rect.x;
    // Where turned row ty starts, unless the piece is quarter turned. An indexed picture's row is made
    // into row_ as the loops would read it from the picture's pixels.
    int madeRow = -1;
    if (indexed) row_.resize(static_cast<size_t>(limit));
    auto pictureRow = [&](int ty) { return piece.rect.y + (o.flipY ? ph - 1 - ty : ty); };
    auto sourceRow = [&](int ty) -> const uint32_t* {
        if (!indexed) return origin + rowOffset(ty);
        const int y = pictureRow(ty);
        if (y != madeRow) indexed->Row(y, piece.rect.x, indexed->width(), row_.data());
        madeRow = y;
        return row_.data();
    };

    if (plain && blend == PixelBlend::Copy && o.Identity() && dest.w == tw && dest.h == th) {
        for (int y = c.y; y < c.y + c.h; ++y)
            std::memcpy(to.pixels + static_cast<size_t>(y) * to.pitch + c.x,
                        sourceRow(y - dest.y) + (c.x - dest.x), static_cast<size_t>(c.w) * 4);
        return;
    }
    const RowSet& rows = ActiveRows();
    const PixelSpans* spans = UsableSpans(piece, o, blend);
    const int x0 = c.x - dest.x;  // the first drawn column, in dest
    if (!o.swap && dest.w == tw) {
        // Source rows run along screen rows, as they are or mirrored: drawn straight from the picture.
        const RowFn row = rows.Get(o.flipX ? RowSource::Reversed : RowSource::Forward, blend, !plain);
        const int first = o.flipX ? pw - 1 - x0 : x0;
        // With spans, the kept plan for this clip: an effect drawn many times over, or in many places
        // at once, works out its rows' stretches once.
        const RowPlan* plan = spans ? &PlanFor(*spans, piece, o, dest.w, x0, c.w) : nullptr;
        // An indexed picture's row drawn by stretches has only their pixels made.
        const bool byRuns = plan && indexed;
        for (int y = c.y; y < c.y + c.h; ++y) {
            const int ty = Sample(y - dest.y, dest.h, th);
            uint32_t* d = to.pixels + static_cast<size_t>(y) * to.pitch + c.x;
            const uint32_t* s = (byRuns ? row_.data() : sourceRow(ty)) + first;
            if (!plan) {
                row(d, s, c.w, mod);
                continue;
            }
            const int32_t* run =
                plan->runs.data() + 2 * static_cast<size_t>(plan->rowStart[static_cast<size_t>(ty)]);
            const int32_t* end =
                plan->runs.data() + 2 * static_cast<size_t>(plan->rowStart[static_cast<size_t>(ty) + 1]);
            for (; run != end; run += 2) {
                const int i0 = run[0], n = run[1] - i0;
                if (byRuns) {
                    const int lo = o.flipX ? first - i0 - n + 1 : first + i0;
                    indexed->Row(pictureRow(ty), piece.rect.x + lo, piece.rect.x + lo + n, row_.data() + lo);
                }
                row(d + i0, o.flipX ? s - i0 : s + i0, n, mod);
            }
        }
        return;
    }
    if (tw == 1) {
        // One picture column (a plain colour stretched, say): each screen row is one pixel.
        const RowFn row = rows.Get(RowSource::Same, blend, !plain);
        for (int y = c.y; y < c.y + c.h; ++y)
            row(to.pixels + static_cast<size_t>(y) * to.pitch + c.x,
                sourceRow(Sample(y - dest.y, dest.h, th)), c.w, mod);
        return;
    }
    if (spans) {
        // Resized across with spans: drawn by the kept plan for this size and clip.
        const RowPlan& plan = PlanFor(*spans, piece, o, dest.w, x0, c.w);
        const pixel_rows::NearbyFn nearbyRow = rows.Nearby(blend, !plain);
        for (int y = c.y; y < c.y + c.h; ++y) {
            const int ty = Sample(y - dest.y, dest.h, th);
            const int32_t first = plan.rowStart[static_cast<size_t>(ty)];
            const int count = plan.rowStart[static_cast<size_t>(ty) + 1] - first;
            if (count > 0)
                nearbyRow(to.pixels + static_cast<size_t>(y) * to.pitch + c.x, sourceRow(ty),
                          plan.columns.data(), plan.runs.data() + 2 * static_cast<size_t>(first), count,
                          limit, mod);
        }
        return;
    }
    // Turned a quarter, or resized across: each screen column's offset in a source row, worked out once.
    const pixel_rows::GatherFn row = rows.Gather(blend, !plain);
    // Resized across only: the offsets are columns of one picture row, readable to its end.
    const pixel_rows::NearbyFn nearbyRow = o.swap ? nullptr : rows.Nearby(blend, !plain);
    columns_.resize(static_cast<size_t>(c.w));
    Samples sample(x0, dest.w, tw);
    for (int i = 0; i < c.w; ++i, ++sample) columns_[static_cast<size_t>(i)] = columnOffset(*sample);
    for (int y = c.y; y < c.y + c.h; ++y) {
        uint32_t* d = to.pixels + static_cast<size_t>(y) * to.pitch + c.x;
        const uint32_t* s = sourceRow(Sample(y - dest.y, dest.h, th));
        if (nearbyRow) {
            const int32_t all[2] = {0, c.w};
            nearbyRow(d, s, columns_.data(), all, 1, limit, mod);
        } else {
            row(d, s, columns_.data(), c.w, mod);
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
    if (piece && piece->indexed) {
        // Each screen row crosses the picture's rows.
        if (Inside(piece->rect, piece->indexed->width(), piece->indexed->height())) {
            const PixelPiece whole = Whole(*piece);
            BlitQuad(to, p, &whole, mod, blend);
        }
        LetGoOfWhole();
        return;
    }
    // Without a piece: the colour itself, drawn as it is.
    const uint32_t colour = static_cast<uint32_t>(mod.a) << 24 | static_cast<uint32_t>(mod.r) << 16 |
                            static_cast<uint32_t>(mod.g) << 8 | mod.b;
    const RowSet& rows = ActiveRows();
    const RowFn fill = rows.Get(RowSource::Same, blend, false);
    const pixel_rows::GatherFn row = rows.Gather(blend, !mod.Neutral());
    int32_t at[kChunk];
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
        if (!piece) {
            fill(d + i0, &colour, i1 - i0, {});
            continue;
        }
        const pixel_rows::QuadRow q{s0, t0, dsdx, dtdx, pw, ph, piece->pitch};
        for (int x = i0; x < i1; x += kChunk) {
            const int n = std::min(kChunk, i1 - x);
            rows.quad(at, x, n, q);
            row(d + x, origin, at, n, mod);
        }
    }
}

PixelPiece PixelBlitter::Whole(const PixelPiece& piece) {
    piece.indexed->Pixels(whole_);
    return {whole_.data(), piece.indexed->width(), piece.rect, piece.spans};
}

void PixelBlitter::LetGoOfWhole() { std::vector<uint32_t>().swap(whole_); }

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
