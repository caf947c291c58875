#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// The next code point of a UTF-8 string; malformed bytes count as one replacement character each.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

bool IsJapanese(uint32_t cp) {
    return (cp >= 0x3000 && cp <= 0x30FF) ||  // punctuation, hiragana, katakana
           (cp >= 0x3400 && cp <= 0x4DBF) ||  // CJK extension A
           (cp >= 0x4E00 && cp <= 0x9FFF) ||  // CJK ideographs
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
           (cp >= 0xFF00 && cp <= 0xFFEF);    // full-width and half-width forms
}

}  // namespace

FontFace FaceForText(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();)
        if (IsJapanese(NextCodePoint(utf8, i))) return FontFace::Japanese;
    return FontFace::Latin;
}

const char* FontFileName(FontFace face) {
    return face == FontFace::Japanese ? "VL-Gothic-Regular.ttf" : "DejaVuSans-Bold.ttf";
}

int TextRenderPixels(float fontSize, float canvasScale, float elementScale) {
    float q = 1;
    if (elementScale > 0 && std::fabs(elementScale - 1) > 0.02f)
        q = std::exp2(std::round(std::log2(elementScale) * 4) / 4);
    const float px = fontSize * canvasScale * q;
    // Tiny labels are unreadable anyway and huge ones would cost megabytes; the drawing stretches.
    return std::clamp(static_cast<int>(std::lround(px)), 4, 400);
}

}  // namespace engine
