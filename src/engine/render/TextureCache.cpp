#include "engine/render/TextureCache.h"

#include <algorithm>

namespace engine {

SDL_Texture* OrientedTextures::Get(SDL_Renderer* r, Orientation o, const uint32_t* pixels, int w, int h,
                                   int pitchPixels, bool linear, RenderStats& stats) {
    SDL_Texture*& slot = tex_[static_cast<size_t>(o.Index())];
    if (slot) return slot;
    const int ow = OrientedWidth(w, h, o), oh = OrientedHeight(w, h, o);
    if (ow <= 0 || oh <= 0) return nullptr;
    slot = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, ow, oh);
    if (!slot) return nullptr;
    if (o.Identity()) {
        SDL_UpdateTexture(slot, nullptr, pixels, pitchPixels * 4);
    } else {
        std::vector<uint32_t> turned(static_cast<size_t>(ow) * oh);
        OrientPixels(pixels, w, h, pitchPixels, o, turned.data());
        SDL_UpdateTexture(slot, nullptr, turned.data(), ow * 4);
    }
    SDL_SetTextureScaleMode(slot, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    ++stats.textureUploads;
    return slot;
}

void OrientedTextures::Reset() {
    for (SDL_Texture*& t : tex_) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
}

void OpacityMap::Build(const uint32_t* pixels, int w, int h, int pitch) {
    w_ = w;
    h_ = h;
    seeThrough_.assign(static_cast<size_t>(w + 1) * (h + 1), 0);
    const size_t stride = static_cast<size_t>(w) + 1;
    for (int y = 0; y < h; ++y) {
        uint32_t row = 0;
        for (int x = 0; x < w; ++x) {
            row += (pixels[static_cast<size_t>(y) * pitch + x] >> 24) != 255 ? 1 : 0;
            seeThrough_[(y + 1) * stride + x + 1] = seeThrough_[y * stride + x + 1] + row;
        }
    }
    allOpaque_ = seeThrough_.back() == 0;
}

bool OpacityMap::Opaque(Rect src) const {
    if (allOpaque_) return true;
    int x0 = std::clamp(static_cast<int>(src.x), 0, w_), y0 = std::clamp(static_cast<int>(src.y), 0, h_);
    int x1 = std::clamp(static_cast<int>(src.x + src.width + 0.999f), 0, w_);
    int y1 = std::clamp(static_cast<int>(src.y + src.height + 0.999f), 0, h_);
    if (x1 <= x0 || y1 <= y0) return false;
    const size_t s = static_cast<size_t>(w_) + 1;
    uint32_t n = seeThrough_[y1 * s + x1] - seeThrough_[y0 * s + x1] - seeThrough_[y1 * s + x0] +
                 seeThrough_[y0 * s + x0];
    return n == 0;
}

SpriteTextureCache::Entry& SpriteTextureCache::Get(const Sprite& sprite) {
    auto [it, fresh] = entries_.try_emplace(sprite->id);
    if (fresh) {
        it->second.owner = sprite;
        it->second.opacity.Build(sprite->pixels.data(), sprite->width, sprite->height, sprite->width);
    }
    return it->second;
}

size_t SpriteTextureCache::ReleaseExpired() {
    return std::erase_if(entries_, [](const auto& kv) { return kv.second.owner.expired(); });
}

}  // namespace engine
