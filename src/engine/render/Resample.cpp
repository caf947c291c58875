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
    // Across first, into premultiplied floats, then down.
    std::vector<float> across(static_cast<size_t>(dw) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        const uint32_t* row = src + static_cast<size_t>(y) * pitch;
        float* out = &across[static_cast<size_t>(y) * dw * 4];
        for (int x = 0; x < dw; ++x, out += 4) {
            float r = 0, g = 0, b = 0, a = 0;
            for (const Tap& t : xt[static_cast<size_t>(x)]) {
                const uint32_t p = row[t.index];
                const float pa = static_cast<float>(p >> 24) * t.weight;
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
    for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < dw; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (const Tap& t : yt[static_cast<size_t>(y)]) {
                const float* in = &across[(static_cast<size_t>(t.index) * dw + x) * 4];
                r += in[0] * t.weight;
                g += in[1] * t.weight;
                b += in[2] * t.weight;
                a += in[3] * t.weight;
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
