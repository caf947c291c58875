#include "engine/render/Sprite.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextSpriteId{1};
}

SpriteImage::SpriteImage(std::string spriteName, int w, int h)
    : name(std::move(spriteName)),
      width(w),
      height(h),
      pixels(static_cast<size_t>(w) * h, 0),
      id(g_nextSpriteId++) {}

SpriteImage::SpriteImage(std::string spriteName, int w, int h, std::vector<uint32_t> picture)
    : name(std::move(spriteName)), width(w), height(h), pixels(std::move(picture)), id(g_nextSpriteId++) {
    pixels.resize(static_cast<size_t>(w) * h);
}

}  // namespace engine
