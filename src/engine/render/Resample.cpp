#include "engine/render/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

struct Tap {
    int index;
    float weight;
};

// For each of `dn` result pixels along an axis, the source pixels under it and their shares.
std::vector<std::vector<Tap>> Taps(int sn, int dn) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(dn));
    const double k = static_cast<double>(sn) / dn;
    for (int i = 0; i < dn; ++i) {
        const double lo = i * k, hi = (i + 1) * k;
        for (int s = static_cast<int>(std::floor(lo)); s < static_cast<int>(std::ceil(hi)) && s < sn; ++s) {
            const double overlap = std::min<double>(hi, s + 1) - std::max<double>(lo, s);
            if (overlap > 0) taps[static_cast<size_t>(i)].push_back({s, static_cast<float>(overlap / k)});
        }
    }
    return taps;
}

}  // namespace

void ResampleArea(const uint32_t* src, int sw, int sh, int pitch, uint32_t* dst, int dw, int dh) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    const auto xt = Taps(sw, dw), yt = Taps(sh, dh);
    // Across first, into premultiplied floats, then down. Only the source rows a result row needs are
    // held, in a ring of rows: a whole picture of floats would be four times the picture's own size.
    size_t ringRows = 1;
    for (const auto& taps : yt) ringRows = std::max(ringRows, taps.size() + 1);
    std::vector<float> ring(ringRows * static_cast<size_t>(dw) * 4);
    std::vector<int> rowIn(ringRows, -1);  // the source row each slot holds
    auto across = [&](int y) -> const float* {
        const size_t slot = static_cast<size_t>(y) % ringRows;
        float* out = &ring[slot * static_cast<size_t>(dw) * 4];
        if (rowIn[slot] == y) return out;
        rowIn[slot] = y;
        const uint32_t* row = src + static_cast<size_t>(y) * pitch;
        float* o = out;
        for (int x = 0; x < dw; ++x, o += 4) {
            float r = 0, g = 0, b = 0, a = 0;
            for (const Tap& t : xt[static_cast<size_t>(x)]) {
                const uint32_t p = row[t.index];
                const float pa = static_cast<float>(p >> 24) * t.weight;
                a += pa;
                r += static_cast<float>((p >> 16) & 255) * pa;
                g += static_cast<float>((p >> 8) & 255) * pa;
                b += static_cast<float>(p & 255) * pa;
            }
            o[0] = r;
            o[1] = g;
            o[2] = b;
            o[3] = a;
        }
        return out;
    };
    std::vector<const float*> rows;
    for (int y = 0; y < dh; ++y) {
        const auto& taps = yt[static_cast<size_t>(y)];
        rows.clear();
        for (const Tap& t : taps) rows.push_back(across(t.index));
        for (int x = 0; x < dw; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (size_t i = 0; i < taps.size(); ++i) {
                const float* in = rows[i] + static_cast<size_t>(x) * 4;
                const float w = taps[i].weight;
                r += in[0] * w;
                g += in[1] * w;
                b += in[2] * w;
                a += in[3] * w;
            }
            uint32_t out = 0;
            if (a > 0.5f) {
                auto channel = [&](float v) { return static_cast<uint32_t>(std::min(v / a, 255.f) + 0.5f); };
                out = static_cast<uint32_t>(std::min(a, 255.f) + 0.5f) << 24 | channel(r) << 16 |
                      channel(g) << 8 | channel(b);
            }
            dst[static_cast<size_t>(y) * dw + x] = out;
        }
    }
}

}  // namespace engine
