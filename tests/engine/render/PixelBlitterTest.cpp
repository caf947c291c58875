// The software path's pixel loops: blending sums, turns, sampling and clipping, and every set of wide
// loops against the plain ones.
#include "engine/render/PixelBlitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace {

using engine::Modulation;
using engine::Orientation;
using engine::PixelBlend;
using engine::PixelBlitter;
using engine::PixelPath;
using engine::PixelPiece;
using engine::PixelRect;
using engine::PixelTarget;
using engine::Vec2;

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }
uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 255; }
uint32_t Round255(uint32_t x) { return (x + 127) / 255; }

// A picture to draw into, every pixel `fill`.
struct Screen {
    int w, h;
    std::vector<uint32_t> px;
    Screen(int width, int height, uint32_t fill) : w(width), h(height), px(size_t(width) * height, fill) {}
    PixelTarget Target() { return {px.data(), w, {0, 0, w, h}}; }
    uint32_t At(int x, int y) const { return px[size_t(y) * w + x]; }
};

// What each blend must give for one source pixel over one screen pixel: the sums written out with
// exact rounding.
uint32_t Expected(uint32_t d, uint32_t s, Modulation m, PixelBlend blend) {
    const uint32_t mods[4] = {m.b, m.g, m.r, m.a};
    uint32_t sm = 0;
    for (int k = 0; k < 4; ++k) sm |= Round255(Channel(s, 8 * k) * mods[k]) << (8 * k);
    const uint32_t a = sm >> 24;
    uint32_t out = 0;
    for (int k = 0; k < 3; ++k) {
        const uint32_t sc = Channel(sm, 8 * k), dc = Channel(d, 8 * k);
        uint32_t c = sc;
        if (blend == PixelBlend::Blend) c = Round255(sc * a + dc * (255 - a));
        if (blend == PixelBlend::Add) c = std::min(255u, dc + Round255(sc * a));
        out |= c << (8 * k);
    }
    uint32_t outA = a;
    if (blend == PixelBlend::Blend) outA = a + Round255((d >> 24) * (255 - a));
    if (blend == PixelBlend::Add) outA = d >> 24;
    return out | outA << 24;
}

// Draws with one path while alive, then goes back to the path that was in use.
class WithPath {
  public:
    explicit WithPath(PixelPath p) { EXPECT_TRUE(engine::UsePixelPath(p)); }
    ~WithPath() { engine::UsePixelPath(before_); }
    WithPath(const WithPath&) = delete;
    WithPath& operator=(const WithPath&) = delete;

  private:
    PixelPath before_ = engine::ActivePixelPath();
};

std::string Name(PixelPath p) { return std::string(engine::PixelPathName(p)); }

TEST(PixelBlitterTest, BlendsFollowTheirSumsForEveryAlphaAndTint) {
    // Nine pixels a row: whole blocks of the wide loops and the odd ones after them must agree.
    PixelBlitter blitter;
    const uint32_t screens[] = {Argb(255, 30, 200, 90), Argb(0, 0, 0, 0), Argb(128, 255, 255, 255)};
    const Modulation mods[] = {{}, {255, 255, 255, 100}, {40, 180, 255, 255}, {0, 0, 0, 0}};
    for (PixelPath path : engine::AvailablePixelPaths()) {
        WithPath with(path);
        for (PixelBlend blend : {PixelBlend::Copy, PixelBlend::Blend, PixelBlend::Add})
            for (uint32_t d : screens)
                for (const Modulation& m : mods)
                    for (uint32_t a = 0; a < 256; a += 5) {
                        const uint32_t s = Argb(a, 250, 17, 128);
                        const std::vector<uint32_t> src(9, s);
                        Screen screen(9, 1, d);
                        blitter.Blit(screen.Target(), {0, 0, 9, 1}, {src.data(), 9, {0, 0, 9, 1}}, {}, m,
                                     blend);
                        for (int x = 0; x < 9; ++x)
                            ASSERT_EQ(screen.At(x, 0), Expected(d, s, m, blend))
                                << Name(path) << std::hex << " blend " << int(blend) << " over " << d
                                << " alpha " << std::dec << a << " tint " << int(m.r) << "," << int(m.g)
                                << "," << int(m.b) << "," << int(m.a) << " pixel " << x;
                    }
    }
}

TEST(PixelBlitterTest, ThePlainAndPortablePathsAreAlwaysThereAndOnlyPathsThisProcessorHasCanBeChosen) {
    const std::vector<PixelPath> paths = engine::AvailablePixelPaths();
    ASSERT_GE(paths.size(), 2u);
    EXPECT_EQ(paths[0], PixelPath::Plain);
    EXPECT_EQ(paths[1], PixelPath::Portable) << "the compiler's vector types are everywhere";
#if defined(__x86_64__)
    EXPECT_NE(std::find(paths.begin(), paths.end(), PixelPath::Sse2), paths.end()) << "every x86-64 has SSE2";
#endif
    const PixelPath before = engine::ActivePixelPath();
    PixelPath expected = before;
    for (PixelPath p :
         {PixelPath::Avx2, PixelPath::Plain, PixelPath::Sse41, PixelPath::Portable, PixelPath::Sse2}) {
        const bool has = std::find(paths.begin(), paths.end(), p) != paths.end();
        EXPECT_EQ(engine::UsePixelPath(p), has) << Name(p);
        if (has) expected = p;
        EXPECT_EQ(engine::ActivePixelPath(), expected) << "after asking for " << Name(p);
    }
    EXPECT_FALSE(engine::UsePixelPath(static_cast<PixelPath>(7)));
    EXPECT_EQ(engine::ActivePixelPath(), expected);
    engine::UsePixelPath(before);
}

// A picture whose rows hold every alpha, runs of opaque and of clear pixels (whole blocks of the wide
// loops and blocks half one, half the other) and colours that differ pixel to pixel.
std::vector<uint32_t> TestPicture(int w, int h) {
    std::vector<uint32_t> px(size_t(w) * h);
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            uint32_t a = uint32_t(i * 5) & 255;  // every value once in 256 pixels
            if (y % 4 == 1) a = 255;
            if (y % 4 == 2) a = 0;
            if (y % 4 == 3) a = (x / 6) % 2 ? 255 : 0;
            px[size_t(i)] = a << 24 | (next() & 0xFFFFFF);
        }
    return px;
}

// What is drawn onto: every pixel different, alpha included.
Screen Background() {
    Screen s(64, 48, 0);
    uint32_t seed = 777;
    for (uint32_t& p : s.px) p = seed = seed * 1664525u + 1013904223u;
    return s;
}

// Draws the same thing with every path onto the same background and expects the plain path's pixels.
template <class Draw>
void ExpectEveryPathDrawsAsPlain(const Draw& draw, const std::string& what) {
    Screen plain = Background();
    {
        WithPath with(PixelPath::Plain);
        draw(plain);
    }
    for (PixelPath path : engine::AvailablePixelPaths()) {
        if (path == PixelPath::Plain) continue;
        Screen wide = Background();
        {
            WithPath with(path);
            draw(wide);
        }
        for (size_t i = 0; i < plain.px.size(); ++i)
            ASSERT_EQ(wide.px[i], plain.px[i])
                << std::hex << Name(path) << " " << what << " at " << std::dec << i % 64 << "," << i / 64;
    }
}

const Modulation kTints[] = {{},
                             {255, 255, 255, 0},
                             {255, 255, 255, 1},
                             {255, 255, 255, 254},
                             {40, 180, 255, 255},
                             {200, 100, 50, 128},
                             {0, 0, 0, 0}};
const PixelBlend kBlends[] = {PixelBlend::Copy, PixelBlend::Blend, PixelBlend::Add};

std::string Describe(PixelBlend b, const Modulation& m) {
    return "blend " + std::to_string(int(b)) + " tint " + std::to_string(m.r) + "," + std::to_string(m.g) +
           "," + std::to_string(m.b) + "," + std::to_string(m.a);
}

// A piece of a picture drawn at a size (the destination's once turned: the piece's own, or resized).
struct BlitCase {
    PixelRect piece;
    int w, h;
};

// One blit of the cases' every turn, clip, blend and tint.
struct BlitVariant {
    const BlitCase& c;
    Orientation o;
    int dw, dh;  // the destination's size before the turn
    PixelRect clip;
    PixelBlend blend;
    const Modulation& m;
    std::string what;
};

// Calls `check` with every variant of every case: all turns, the whole screen and a clip cutting the
// drawing on every side at odd places, every blend and tint. Stops at the first fatal failure.
template <class Check>
void ForEveryBlitVariant(std::span<const BlitCase> cases, Check check) {
    const PixelRect clips[] = {{0, 0, 64, 48}, {7, 5, 21, 17}};
    for (const BlitCase& c : cases)
        for (int index = 0; index < Orientation::kCount; ++index) {
            const Orientation o{(index & 4) != 0, (index & 2) != 0, (index & 1) != 0};
            const int dw = o.swap ? c.h : c.w, dh = o.swap ? c.w : c.h;
            for (const PixelRect& clip : clips)
                for (PixelBlend blend : kBlends)
                    for (const Modulation& m : kTints) {
                        if (::testing::Test::HasFatalFailure()) return;
                        check(BlitVariant{c, o, dw, dh, clip, blend, m,
                                          "piece " + std::to_string(c.piece.w) + "x" +
                                              std::to_string(c.piece.h) + " at " + std::to_string(c.w) + "x" +
                                              std::to_string(c.h) + " turn " + std::to_string(index) +
                                              " clip " + std::to_string(clip.w) + " " + Describe(blend, m)});
                    }
        }
}

TEST(PixelBlitterTest, EveryPathBlendsEveryAlphaOverEveryScreenByteAsThePlainLoops) {
    // A row of 256 screen pixels, byte d in pixel d, under pixels of one alpha and colours stepping
    // through their bytes: every sum the wide loops do by blocks, against the plain loops.
    std::vector<uint32_t> under(256), src(256);
    for (uint32_t d = 0; d < 256; ++d) under[d] = Argb(d, d, (d * 13) & 255, 255 - d);
    const Modulation tints[] = {{}, {255, 255, 255, 77}, {200, 100, 50, 128}};
    PixelBlitter blitter;
    auto draw = [&](PixelPath path, PixelBlend blend, const Modulation& m) {
        WithPath with(path);
        std::vector<uint32_t> screen = under;
        blitter.Blit({screen.data(), 256, {0, 0, 256, 1}}, {0, 0, 256, 1}, {src.data(), 256, {0, 0, 256, 1}},
                     {}, m, blend);
        return screen;
    };
    for (PixelBlend blend : {PixelBlend::Blend, PixelBlend::Add})
        for (const Modulation& m : tints)
            for (uint32_t a = 0; a < 256; ++a)
                for (uint32_t c = 0; c < 256; c += 5) {
                    for (uint32_t d = 0; d < 256; ++d) src[d] = Argb(a, c, 255 - c, (c * 7 + d) & 255);
                    const std::vector<uint32_t> plain = draw(PixelPath::Plain, blend, m);
                    for (PixelPath path : engine::AvailablePixelPaths()) {
                        const std::vector<uint32_t> wide = draw(path, blend, m);
                        for (size_t d = 0; d < 256; ++d)
                            ASSERT_EQ(wide[d], plain[d])
                                << Name(path) << " " << Describe(blend, m) << std::hex << " pixel " << src[d]
                                << " over " << under[d];
                    }
                }
}

TEST(PixelBlitterTest, EveryPathBlitsAsThePlainLoopsInEveryTurnSizeTintAndClip) {
    const int pw = 37, ph = 29;
    const std::vector<uint32_t> pic = TestPicture(pw, ph);
    const BlitCase cases[] = {
        {{0, 0, 37, 29}, 37, 29},  // whole, at its size
        {{2, 1, 17, 9}, 17, 9},    // odd widths: blocks and a tail
        {{5, 3, 1, 7}, 1, 7},      // one column
        {{5, 3, 3, 2}, 3, 2},      // narrower than one block
        {{0, 0, 37, 29}, 37, 40},  // taller only
        {{1, 2, 20, 13}, 31, 13},  // wider
        {{0, 0, 37, 29}, 19, 11},  // smaller
        {{4, 4, 1, 1}, 23, 5},     // one pixel stretched
    };
    PixelBlitter blitter;
    ForEveryBlitVariant(cases, [&](const BlitVariant& v) {
        ExpectEveryPathDrawsAsPlain(
            [&](Screen& s) {
                PixelTarget t = s.Target();
                t.clip = v.clip;
                blitter.Blit(t, {-3, 2, v.dw, v.dh}, {pic.data(), pw, v.c.piece}, v.o, v.m, v.blend);
                blitter.Blit(t, {11, 9, v.dw, v.dh}, {pic.data(), pw, v.c.piece}, v.o, v.m, v.blend);
            },
            v.what);
    });
}

TEST(PixelBlitterTest, PictureSpansHoldEveryPixelThatIsNotClearAndBridgeOnlyShortGaps) {
    // One row: clear, 3 drawn, 2 clear, 1 drawn (alpha 1), 20 clear, 4 drawn, clear to the end.
    std::vector<uint32_t> row(40, Argb(0, 255, 255, 255));
    for (int x : {1, 2, 3, 6, 27, 28, 29, 30}) row[size_t(x)] = Argb(200, 1, 2, 3);
    row[6] = Argb(1, 0, 0, 0);
    const std::vector<uint32_t> clear(40, 0x00FFFFFFu);
    std::vector<uint32_t> pic = row;
    pic.insert(pic.end(), clear.begin(), clear.end());
    using Run = engine::PixelSpans::Run;
    auto runs = [](const engine::PixelSpans& s, int y) {
        std::vector<std::pair<int, int>> out;
        for (const Run* r = s.begin(y); r != s.end(y); ++r) out.emplace_back(r->begin, r->end);
        return out;
    };
    engine::PixelSpans exact, bridged;
    exact.Build(pic.data(), 40, 2, 40, 1);
    bridged.Build(pic.data(), 40, 2, 40);
    EXPECT_EQ(runs(exact, 0), (std::vector<std::pair<int, int>>{{1, 4}, {6, 7}, {27, 31}}));
    EXPECT_EQ(runs(bridged, 0), (std::vector<std::pair<int, int>>{{1, 7}, {27, 31}}));
    EXPECT_TRUE(runs(exact, 1).empty()) << "a clear row has no runs";
    EXPECT_EQ(exact.width(), 40);
    EXPECT_EQ(exact.height(), 2);
}

TEST(PixelBlitterTest, BlitsThatLeaveOutThePicturesClearStretchesDrawTheSamePixels) {
    // A picture with clear rows, clear runs of 6 and lone clear pixels, a row of more runs than are
    // drawn at once (every other pixel clear), and a ring: mostly clear middle.
    const int pw = 37, ph = 29;
    std::vector<uint32_t> pic = TestPicture(pw, ph);
    for (int x = 1; x < pw; x += 2) pic[size_t(5) * pw + x] &= 0x00FFFFFFu;
    for (int y = 20; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            const float dx = x - 18.f, dy = y - 24.f, r2 = dx * dx + dy * dy;
            if (r2 < 9 || r2 > 25) pic[size_t(y) * pw + x] &= 0x00FFFFFFu;
        }
    engine::PixelSpans exact, bridged;
    exact.Build(pic.data(), pw, ph, pw, 1);
    bridged.Build(pic.data(), pw, ph, pw);
    const BlitCase cases[] = {
        {{0, 0, 37, 29}, 37, 29},   {{2, 1, 17, 9}, 17, 9},   {{0, 0, 37, 29}, 37, 40},
        {{1, 2, 20, 13}, 31, 13},   {{0, 0, 37, 29}, 19, 11}, {{0, 0, 37, 29}, 74, 58},
        {{10, 18, 20, 11}, 43, 23}, {{4, 4, 1, 1}, 23, 5},
    };
    PixelBlitter blitter;
    for (PixelPath path : engine::AvailablePixelPaths()) {
        WithPath with(path);
        ForEveryBlitVariant(cases, [&](const BlitVariant& v) {
            auto draw = [&](const engine::PixelSpans* spans) {
                Screen s = Background();
                PixelTarget t = s.Target();
                t.clip = v.clip;
                const PixelPiece piece{pic.data(), pw, v.c.piece, spans};
                blitter.Blit(t, {-3, 2, v.dw, v.dh}, piece, v.o, v.m, v.blend);
                blitter.Blit(t, {11, 9, v.dw, v.dh}, piece, v.o, v.m, v.blend);
                return s.px;
            };
            const std::vector<uint32_t> whole = draw(nullptr);
            ASSERT_EQ(draw(&exact), whole) << Name(path) << " " << v.what;
            ASSERT_EQ(draw(&bridged), whole) << Name(path) << " " << v.what << " (short gaps bridged)";
        });
    }
}

// A picture of few colours with a border of one colour around the rest (some sides wider than a block
// of the loops), kept as its pixels and as indexed colours: a white one of every alpha (a label without
// an outline: a byte an index), and an outlined one, the outline's alphas and the fill's over it (more
// than 256 colours: two bytes an index).
struct FewColours {
    static constexpr int w = 37, h = 29;
    std::vector<uint32_t> px = TestPicture(w, h);
    engine::IndexedPicture indexed;
    engine::PixelSpans spans;
    explicit FewColours(bool outlined) {
        const uint32_t clear = outlined ? 0x00141932u : 0x00FFFFFFu;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t& p = px[size_t(y) * w + x];
                const uint32_t a = p >> 24, mix = (p >> 3) & 255;
                if (y < 3 || y >= h - 2 || x < 9 || x >= w - 1) {
                    p = clear;
                } else if (!outlined) {
                    p = a << 24 | 0x00FFFFFFu;
                } else {
                    // Every fourth row in runs of six of one colour, the others mixed.
                    const bool outline = (x + y) % 3 || y % 4 == 3;
                    p = outline ? (a << 24 | 0x141932u)
                                : Argb(255, 255, mix, uint32_t(x * 37 + y * 11) & 255);
                }
            }
        EXPECT_TRUE(indexed.Keep(px.data(), w, h, w));
        spans.Build(px.data(), w, h, w, 1);
    }
    PixelPiece Pixels(PixelRect r) const { return {px.data(), w, r}; }
    PixelPiece Indexed(PixelRect r, const engine::PixelSpans* s = nullptr) const {
        return {nullptr, w, r, s, &indexed};
    }
};

TEST(PixelBlitterTest, IndexedPicturesGiveBackEveryPixelAndKeepOnlyWhatIsInsideTheirBorder) {
    for (bool outlined : {false, true}) {
        const FewColours pic(outlined);
        std::vector<uint32_t> back;
        pic.indexed.Pixels(back);
        EXPECT_EQ(back, pic.px) << outlined;
        // Rows in pieces that start and end in the border and inside it.
        for (int y = 0; y < FewColours::h; ++y)
            for (auto [x0, x1] : {std::pair{0, 37}, {0, 5}, {3, 12}, {10, 20}, {30, 37}, {36, 37}, {5, 5}}) {
                std::vector<uint32_t> row(size_t(x1 - x0));
                pic.indexed.Row(y, x0, x1, row.data());
                ASSERT_TRUE(std::equal(row.begin(), row.end(), pic.px.begin() + y * 37 + x0))
                    << outlined << " row " << y << " from " << x0;
            }
        // Only the box around what is not the border's colour is kept, a byte or two an index, and its
        // colours.
        std::vector<uint32_t> colours;
        int x0 = FewColours::w, x1 = 0, y0 = FewColours::h, y1 = 0;
        for (int y = 0; y < FewColours::h; ++y)
            for (int x = 0; x < FewColours::w; ++x) {
                const uint32_t p = pic.px[size_t(y) * FewColours::w + x];
                if (p == pic.px[0]) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x + 1), y0 = std::min(y0, y), y1 = y + 1;
            }
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) colours.push_back(pic.px[size_t(y) * FewColours::w + x]);
        std::sort(colours.begin(), colours.end());
        const size_t n = size_t(std::unique(colours.begin(), colours.end()) - colours.begin());
        EXPECT_EQ(n > 256, outlined) << n << " colours";
        // White ink's indices are its alphas, without a list of colours.
        EXPECT_EQ(pic.indexed.bytes(),
                  size_t((x1 - x0) * (y1 - y0)) * (n > 256 ? 2 : 1) + (outlined ? 4 * n : 0));
    }

    // One colour throughout, and something at every edge.
    engine::IndexedPicture a;
    std::vector<uint32_t> back;
    const std::vector<uint32_t> clear(12, 0x00FFFFFFu);
    ASSERT_TRUE(a.Keep(clear.data(), 4, 3, 4));
    EXPECT_EQ(a.bytes(), 0u);
    a.Pixels(back);
    EXPECT_EQ(back, clear);
    std::vector<uint32_t> edges = clear;
    edges[3] = 0x01FFFFFFu;
    edges[8] = 0xFF000000u;
    ASSERT_TRUE(a.Keep(edges.data(), 4, 3, 4));
    EXPECT_EQ(a.bytes(), 12u + 3 * 4);
    a.Pixels(back);
    EXPECT_EQ(back, edges);
    // A padded row's pixels past the width are not the picture's.
    const std::vector<uint32_t> padded = {7, 8, 0x12345678u, 9, 10, 0};
    ASSERT_TRUE(a.Keep(padded.data(), 2, 2, 3));
    a.Pixels(back);
    EXPECT_EQ(back, (std::vector<uint32_t>{7, 8, 9, 10}));
    // More colours than an index holds: nothing kept.
    std::vector<uint32_t> many(300 * 300);
    for (size_t i = 0; i < many.size(); ++i) many[i] = uint32_t(i);
    EXPECT_FALSE(a.Keep(many.data(), 300, 300, 300));
    EXPECT_EQ(a.width(), 0);
    many.resize(256 * 256);
    EXPECT_TRUE(a.Keep(many.data(), 256, 256, 256)) << "as many colours as an index holds";
    a.Pixels(back);
    EXPECT_EQ(back, many);
}

TEST(PixelBlitterTest, IndexedPicturesDrawAsTheirPixelsOnEveryPathInEveryTurnSizeTintAndClip) {
    const BlitCase cases[] = {
        {{0, 0, 37, 29}, 37, 29}, {{2, 1, 17, 9}, 17, 9},   {{5, 3, 1, 7}, 1, 7},
        {{0, 0, 8, 29}, 8, 29},   {{0, 0, 37, 29}, 37, 40}, {{1, 2, 20, 13}, 31, 13},
        {{0, 0, 37, 29}, 19, 11}, {{0, 0, 37, 29}, 74, 58}, {{30, 20, 7, 9}, 15, 4},
        {{4, 4, 1, 1}, 23, 5},
    };
    PixelBlitter blitter;
    for (bool outlined : {false, true}) {
        const FewColours pic(outlined);
        for (PixelPath path : engine::AvailablePixelPaths()) {
            WithPath with(path);
            ForEveryBlitVariant(cases, [&](const BlitVariant& v) {
                auto draw = [&](const PixelPiece& piece) {
                    Screen s = Background();
                    PixelTarget t = s.Target();
                    t.clip = v.clip;
                    blitter.Blit(t, {-3, 2, v.dw, v.dh}, piece, v.o, v.m, v.blend);
                    blitter.Blit(t, {11, 9, v.dw, v.dh}, piece, v.o, v.m, v.blend);
                    return s.px;
                };
                const std::vector<uint32_t> pixels = draw(pic.Pixels(v.c.piece));
                ASSERT_EQ(draw(pic.Indexed(v.c.piece)), pixels)
                    << Name(path) << " outlined " << outlined << " " << v.what;
                ASSERT_EQ(draw(pic.Indexed(v.c.piece, &pic.spans)), pixels)
                    << Name(path) << " outlined " << outlined << " with spans " << v.what;
            });
        }
        // A piece reaching out of the picture draws nothing.
        Screen s = Background();
        blitter.Blit(s.Target(), {0, 0, 10, 10}, pic.Indexed({30, 25, 10, 10}), {}, {}, PixelBlend::Blend);
        EXPECT_EQ(s.px, Background().px);
    }
}

TEST(PixelBlitterTest, IndexedPicturesDrawFreelyTurnedAsTheirPixelsOnEveryPath) {
    const Vec2 quads[][4] = {{{20.3f, -3.1f}, {60.2f, 17.7f}, {41.5f, 52.9f}, {1.6f, 32.1f}},
                             {{50.5f, 40.2f}, {12.1f, 44.9f}, {9.7f, 3.3f}, {47.9f, -1.2f}},
                             {{30.4f, 20.2f}, {42.1f, 26.9f}, {38.6f, 33.0f}, {26.9f, 26.3f}}};
    const PixelRect pieces[] = {{0, 0, 37, 29}, {6, 2, 20, 15}};
    PixelBlitter blitter;
    for (bool outlined : {false, true}) {
        const FewColours pic(outlined);
        for (PixelPath path : engine::AvailablePixelPaths()) {
            WithPath with(path);
            for (const auto& quad : quads)
                for (const PixelRect& r : pieces)
                    for (PixelBlend blend : kBlends)
                        for (const Modulation& m : kTints) {
                            Screen a = Background(), p = Background();
                            const PixelPiece indexed = pic.Indexed(r), pixels = pic.Pixels(r);
                            blitter.BlitQuad(a.Target(), quad, &indexed, m, blend);
                            blitter.BlitQuad(p.Target(), quad, &pixels, m, blend);
                            ASSERT_EQ(a.px, p.px)
                                << Name(path) << " outlined " << outlined << " quad from " << quad[0].x
                                << " piece " << r.x << " " << Describe(blend, m);
                        }
        }
    }
}

TEST(PixelBlitterTest, EveryPathFillsAndDrawsQuadsAsThePlainLoops) {
    PixelBlitter blitter;
    const uint32_t colours[] = {Argb(0, 10, 20, 30), Argb(1, 255, 255, 255), Argb(77, 250, 17, 128),
                                Argb(128, 0, 0, 0),  Argb(254, 90, 200, 40), Argb(255, 200, 100, 50)};
    const PixelRect rects[] = {{0, 0, 64, 48}, {3, 1, 1, 9}, {5, 5, 7, 3}, {-4, 20, 17, 5}, {50, 40, 33, 33}};
    for (PixelBlend blend : kBlends)
        for (uint32_t colour : colours)
            for (const PixelRect& r : rects)
                ExpectEveryPathDrawsAsPlain([&](Screen& s) { blitter.Fill(s.Target(), r, colour, blend); },
                                            "fill " + std::to_string(r.x) + "," + std::to_string(r.w) +
                                                " colour " + std::to_string(colour) + " " +
                                                Describe(blend, {}));

    // Freely turned quads, with a picture and with a colour.
    const std::vector<uint32_t> pic = TestPicture(37, 29);
    const PixelPiece piece{pic.data(), 37, {0, 0, 37, 29}};
    // Turned a little past the screen's edges, turned a lot and mirrored, a sliver at a small angle,
    // and a chip a few pixels across (rows shorter than a block).
    const Vec2 quads[][4] = {{{20.3f, -3.1f}, {60.2f, 17.7f}, {41.5f, 52.9f}, {1.6f, 32.1f}},
                             {{50.5f, 40.2f}, {12.1f, 44.9f}, {9.7f, 3.3f}, {47.9f, -1.2f}},
                             {{-6.2f, 10.1f}, {70.4f, 12.6f}, {70.4f, 15.9f}, {-6.2f, 13.4f}},
                             {{30.4f, 20.2f}, {42.1f, 26.9f}, {38.6f, 33.0f}, {26.9f, 26.3f}}};
    for (const auto& quad : quads)
        for (PixelBlend blend : kBlends)
            for (const Modulation& m : kTints) {
                const std::string at = " from " + std::to_string(quad[0].x) + "," + std::to_string(quad[0].y);
                ExpectEveryPathDrawsAsPlain(
                    [&](Screen& s) { blitter.BlitQuad(s.Target(), quad, &piece, m, blend); },
                    "quad " + Describe(blend, m) + at);
                ExpectEveryPathDrawsAsPlain(
                    [&](Screen& s) { blitter.BlitQuad(s.Target(), quad, nullptr, m, blend); },
                    "coloured quad " + Describe(blend, m) + at);
            }
}

TEST(PixelBlitterTest, TurnedBlitsMatchTheTurnedCopyOfThePicture) {
    // A 5 x 3 picture with every pixel different, drawn at its size in all eight turns.
    std::vector<uint32_t> pic(15);
    for (int i = 0; i < 15; ++i) pic[size_t(i)] = Argb(255, uint32_t(i), 0, 0);
    PixelBlitter blitter;
    for (int index = 0; index < Orientation::kCount; ++index) {
        const Orientation o{(index & 4) != 0, (index & 2) != 0, (index & 1) != 0};
        const int tw = engine::OrientedWidth(5, 3, o), th = engine::OrientedHeight(5, 3, o);
        std::vector<uint32_t> expected(15);
        engine::OrientPixels(pic.data(), 5, 3, 5, o, expected.data());
        Screen screen(tw + 2, th + 2, 0);
        blitter.Blit(screen.Target(), {1, 1, tw, th}, {pic.data(), 5, {0, 0, 5, 3}}, o, {}, PixelBlend::Copy);
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x)
                ASSERT_EQ(screen.At(x + 1, y + 1), expected[size_t(y) * tw + x]) << "turn " << index;
        EXPECT_EQ(screen.At(0, 0), 0u) << "nothing outside, turn " << index;
    }
}

TEST(PixelBlitterTest, ResizedBlitsShowThePixelUnderEachCentreAndKeepToTheClip) {
    const uint32_t row[4] = {1, 2, 3, 4};
    PixelBlitter blitter;
    Screen wide(8, 1, 0);
    blitter.Blit(wide.Target(), {0, 0, 8, 1}, {row, 4, {0, 0, 4, 1}}, {}, {}, PixelBlend::Copy);
    EXPECT_EQ(wide.px, (std::vector<uint32_t>{1, 1, 2, 2, 3, 3, 4, 4}));
    Screen narrow(2, 1, 0);
    blitter.Blit(narrow.Target(), {0, 0, 2, 1}, {row, 4, {0, 0, 4, 1}}, {}, {}, PixelBlend::Copy);
    EXPECT_EQ(narrow.px, (std::vector<uint32_t>{2, 4}));

    // A piece of a picture, half off a clip that starts at column 3.
    Screen clipped(8, 2, 0);
    PixelTarget t = clipped.Target();
    t.clip = {3, 1, 5, 1};
    blitter.Blit(t, {1, 0, 4, 2}, {row, 4, {1, 0, 2, 1}}, {}, {}, PixelBlend::Copy);
    EXPECT_EQ(clipped.px, (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 0, 0, 0}));
}

TEST(PixelBlitterTest, QuadsCoverThePixelsWhoseCentresAreInside) {
    PixelBlitter blitter;
    const uint32_t red = Argb(255, 255, 0, 0), blue = Argb(255, 0, 0, 255);
    {
        // An upright 10 x 5 rectangle at (10.4, 10.6): the centres inside are columns 10-19, rows 11-15.
        Screen s(40, 40, 0);
        const Vec2 c[4] = {{10.4f, 10.6f}, {20.4f, 10.6f}, {20.4f, 15.6f}, {10.4f, 15.6f}};
        blitter.BlitQuad(s.Target(), c, nullptr, {255, 0, 0, 255}, PixelBlend::Copy);
        int covered = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool in = x >= 10 && x < 20 && y >= 11 && y < 16;
                EXPECT_EQ(s.At(x, y), in ? red : 0u) << x << "," << y;
                covered += s.At(x, y) != 0;
            }
        EXPECT_EQ(covered, 50);
    }
    {
        // A picture red on its left half, blue on its right, turned a quarter clockwise: its top edge
        // runs down the screen's right side, so red is above and blue below.
        const uint32_t pic[2] = {red, blue};
        Screen s(40, 40, 0);
        const Vec2 c[4] = {{30, 10}, {30, 30}, {10, 30}, {10, 10}};
        const PixelPiece piece{pic, 2, {0, 0, 2, 1}};
        blitter.BlitQuad(s.Target(), c, &piece, {}, PixelBlend::Copy);
        EXPECT_EQ(s.At(20, 15), red);
        EXPECT_EQ(s.At(20, 25), blue);
        EXPECT_EQ(s.At(5, 20), 0u);
    }
    {
        // Flat, far off or not a number: nothing drawn, nothing broken.
        Screen s(8, 8, 0);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const Vec2 flat[4] = {{1, 1}, {5, 5}, {5, 5}, {1, 1}};
        const Vec2 far[4] = {{1e30f, 1e30f}, {2e30f, 1e30f}, {2e30f, 2e30f}, {1e30f, 2e30f}};
        const Vec2 bad[4] = {{nan, 0}, {5, 0}, {5, 5}, {0, 5}};
        for (const auto* q : {&flat, &far, &bad})
            blitter.BlitQuad(s.Target(), *q, nullptr, {}, PixelBlend::Copy);
        EXPECT_EQ(s.px, std::vector<uint32_t>(64, 0u));
    }
}

}  // namespace
