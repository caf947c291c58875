#pragma once
// A picture made by our own code: RGBA pixels (straight alpha) that the renderer uploads once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SpriteImage {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, row 0 at the top
    // Nine-slice border in pixels (left, bottom, right, top); zero stretches the whole picture.
    int border[4] = {0, 0, 0, 0};
    uint64_t id = 0;  // unique per image, for the renderer's texture cache

    SpriteImage(std::string spriteName, int w, int h);
    // With its pixels given (w x h of them).
    SpriteImage(std::string spriteName, int w, int h, std::vector<uint32_t> picture);
};

using Sprite = std::shared_ptr<const SpriteImage>;

// How an image is drawn on top of its sprite and colour: a tint and an additive glow (a pad's held look).
struct MaterialData {
    std::string name;
    float tint[4] = {1, 1, 1, 1};
    float glow = 0;  // 0 to 1: the picture drawn once more, added on top
};

using Material = std::shared_ptr<const MaterialData>;

}  // namespace engine
