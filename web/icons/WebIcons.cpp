// Paints the web app's icons with the game's own icon art, as raw RGBA files (4 bytes a pixel, row 0
// first) that web/icons/to-png.py packs into PNG files:
//   tapparty-web-icons DIR  ->  DIR/icon-192.rgba, DIR/icon-512.rgba, DIR/icon-maskable-512.rgba
// The maskable one fills the whole square: a launcher cuts it to its own shape, keeping at least the
// middle circle of 80% of the side, so the icon sits inside that circle on the table's dark edge.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "art/AppIcon.h"
#include "art/Palette.h"

namespace {

struct Rgba {
    int size = 0;
    std::vector<uint8_t> bytes;  // R, G, B, A per pixel
};

Rgba FromSprite(const engine::SpriteImage& image) {
    const engine::HeldPixels pixels = image.Pixels();
    Rgba out{image.width, std::vector<uint8_t>(pixels->size() * 4)};
    for (size_t i = 0; i < pixels->size(); ++i) {
        const uint32_t p = (*pixels)[i];
        out.bytes[i * 4 + 0] = static_cast<uint8_t>(p >> 16);
        out.bytes[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
        out.bytes[i * 4 + 2] = static_cast<uint8_t>(p);
        out.bytes[i * 4 + 3] = static_cast<uint8_t>(p >> 24);
    }
    return out;
}

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255));
}

// The icon at 60% of the side in the middle of an opaque square of the table's edge colour: the
// icon's corners stay inside the circle every launcher's mask keeps.
Rgba Maskable(int size) {
    const engine::Color bg = art::Shade(art::palette::Navy, -0.35f);
    const int inner = static_cast<int>(std::lround(size * 0.6));
    const int at = (size - inner) / 2;
    const Rgba icon = FromSprite(*art::AppIcon(inner));
    Rgba out{size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
    const uint8_t back[3] = {Channel(bg.r), Channel(bg.g), Channel(bg.b)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint8_t* d = &out.bytes[(static_cast<size_t>(y) * size + x) * 4];
            const bool inside = x >= at && x < at + inner && y >= at && y < at + inner;
            const uint8_t* s =
                inside ? &icon.bytes[(static_cast<size_t>(y - at) * inner + (x - at)) * 4] : nullptr;
            const int a = s ? s[3] : 0;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>((s ? s[c] * a : 0) / 255 + back[c] * (255 - a) / 255);
            d[3] = 255;
        }
    }
    return out;
}

bool Write(const std::string& path, const Rgba& image) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(image.bytes.data(), 1, image.bytes.size(), f) == image.bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tapparty-web-icons DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const bool ok = Write(dir + "/icon-192.rgba", FromSprite(*art::AppIcon(192))) &&
                    Write(dir + "/icon-512.rgba", FromSprite(*art::AppIcon(512))) &&
                    Write(dir + "/icon-maskable-512.rgba", Maskable(512));
    if (!ok) {
        std::fprintf(stderr, "tapparty-web-icons: cannot write the icons into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
