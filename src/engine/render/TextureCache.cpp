#include "engine/render/TextureCache.h"

#include <algorithm>

#include "engine/render/Resample.h"

namespace engine {

uint32_t SnapModulation(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint32_t qa = a == 255 ? 255u : std::min(255u, (a + 4u) / 8u * 8u);
    return qa << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
}

SDL_Texture* PictureTextures::Make(SDL_Renderer* r, const BakeKey& key, const PixelSource& src, bool linear,
                                   RenderStats& stats) {
    const Orientation o = key.orientation;
    const int ow = OrientedWidth(src.width, src.height, o), oh = OrientedHeight(src.width, src.height, o);
    if (ow <= 0 || oh <= 0) return nullptr;
    const int tw = key.Resized() ? key.width : ow, th = key.Resized() ? key.height : oh;
    if (tw <= 0 || th <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
    if (!t) return nullptr;
    if (o.Identity() && key.mod == 0xFFFFFFFFu && !key.Resized()) {
        SDL_UpdateTexture(t, nullptr, src.pixels, src.pitch * 4);
    } else {
        std::vector<uint32_t> px(static_cast<size_t>(ow) * oh);
        OrientPixels(src.pixels, src.width, src.height, src.pitch, o, px.data());
        if (key.Resized()) {
            const SDL_Rect& pc = key.piece;
            std::vector<uint32_t> sized(static_cast<size_t>(tw) * th);
            ResampleArea(px.data() + static_cast<size_t>(pc.y) * ow + pc.x, pc.w, pc.h, ow, sized.data(), tw,
                         th);
            px.swap(sized);
        }
        if (key.mod != 0xFFFFFFFFu) {
            const uint32_t m = key.mod, ma = m >> 24, mr = (m >> 16) & 255, mg = (m >> 8) & 255, mb = m & 255;
            for (uint32_t& p : px) {
                const uint32_t a = (p >> 24) * ma / 255, cr = ((p >> 16) & 255) * mr / 255;
                const uint32_t cg = ((p >> 8) & 255) * mg / 255, cb = (p & 255) * mb / 255;
                p = a << 24 | cr << 16 | cg << 8 | cb;
            }
        }
        SDL_UpdateTexture(t, nullptr, px.data(), tw * 4);
    }
    SDL_SetTextureScaleMode(t, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    ++stats.textureUploads;
    return t;
}

SDL_Texture* PictureTextures::Get(SDL_Renderer* r, Orientation o, const PixelSource& src, bool linear,
                                  RenderStats& stats) {
    SDL_Texture*& slot = base_[static_cast<size_t>(o.Index())];
    if (!slot) slot = Make(r, BakeKey{o}, src, linear, stats);
    return slot;
}

SDL_Texture* PictureTextures::GetBaked(SDL_Renderer* r, const BakeKey& key, const PixelSource& src,
                                       bool linear, int64_t frame, RenderStats& stats) {
    if (key.mod == 0xFFFFFFFFu && !key.Resized()) return Get(r, key.orientation, src, linear, stats);
    bakedBytes_ = &stats.bakedBytes;
    for (Variant& v : variants_) {
        if (v.key == key) {
            if (frame != v.lastUsedFrame) v.reused = true;
            v.lastUsedFrame = frame;
            if (!v.texture) {
                v.texture = Make(r, key, src, linear, stats);
                if (v.texture) stats.bakedBytes += v.bytes;
            }
            return v.texture;
        }
    }
    if (key.Resized()) {
        if (static_cast<int64_t>(key.width) * key.height > kMaxResizedPixels) return nullptr;
        if (frame - resizeWindowStart_ >= kResizeWindowFrames) {
            resizeWindowStart_ = frame;
            resizesInWindow_ = 0;
        }
        if (resizesInWindow_ >= kResizesPerWindow) return nullptr;
        ++resizesInWindow_;
    } else if (src.width * src.height > kMaxBakedPixels) {
        return nullptr;
    }
    if (variants_.size() >= kMaxVariants) {
        auto oldest = std::min_element(
            variants_.begin(), variants_.end(),
            [](const Variant& a, const Variant& b) { return a.lastUsedFrame < b.lastUsedFrame; });
        Release(*oldest);
        variants_.erase(oldest);
    }
    SDL_Texture* t = Make(r, key, src, linear, stats);
    if (t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        const size_t bytes = static_cast<size_t>(w) * h * 4;
        variants_.push_back({key, t, frame, bytes, false});
        stats.bakedBytes += bytes;
    }
    return t;
}

void PictureTextures::Release(Variant& v) {
    if (!v.texture) return;
    SDL_DestroyTexture(v.texture);
    v.texture = nullptr;
    if (bakedBytes_) *bakedBytes_ -= v.bytes;
}

void PictureTextures::DropVariantsUnusedSince(int64_t frame) {
    std::erase_if(variants_, [&](Variant& v) {
        if (v.lastUsedFrame >= frame) return false;
        Release(v);
        return true;
    });
}

void PictureTextures::ReleaseBaked(BakedCut cut) {
    for (Variant& v : variants_)
        if (v.lastUsedFrame < (v.reused ? cut.reused : cut.once)) Release(v);
}

void PictureTextures::ListBaked(std::vector<BakedUse>& out) const {
    for (const Variant& v : variants_)
        if (v.texture) out.push_back({v.reused, v.lastUsedFrame, v.bytes});
}

void PictureTextures::Reset() {
    for (SDL_Texture*& t : base_) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
    for (Variant& v : variants_) Release(v);
    variants_.clear();
}

void OpacityMap::Build(const uint32_t* pixels, int w, int h, int pitch) {
    w_ = w;
    h_ = h;
    // A picture with no see-through pixel at all (a background) needs no table: every part of it is
    // opaque. Its table would be as large as the picture.
    bool any = false;
    for (int y = 0; y < h && !any; ++y)
        for (int x = 0; x < w; ++x)
            if ((pixels[static_cast<size_t>(y) * pitch + x] >> 24) != 255) {
                any = true;
                break;
            }
    if (!any && w > 0 && h > 0) {
        seeThrough_.clear();
        seeThrough_.shrink_to_fit();
        allOpaque_ = true;
        return;
    }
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

SpriteTextureCache::Entry& SpriteTextureCache::Get(const Sprite& sprite, int64_t frame) {
    auto [it, fresh] = entries_.try_emplace(sprite->id);
    if (fresh) {
        it->second.owner = sprite;
        it->second.opacity.Build(sprite->pixels.data(), sprite->width, sprite->height, sprite->width);
    }
    it->second.lastUsedFrame = frame;
    return it->second;
}

size_t SpriteTextureCache::DropUnusedSince(int64_t frame) {
    return std::erase_if(entries_, [frame](const auto& kv) { return kv.second.lastUsedFrame < frame; });
}

void SpriteTextureCache::DropVariantsUnusedSince(int64_t frame) {
    for (auto& [id, e] : entries_) e.textures.DropVariantsUnusedSince(frame);
}

void SpriteTextureCache::ListBaked(std::vector<BakedUse>& out) const {
    for (const auto& [id, e] : entries_) e.textures.ListBaked(out);
}

void SpriteTextureCache::ReleaseBaked(BakedCut cut) {
    for (auto& [id, e] : entries_) e.textures.ReleaseBaked(cut);
}

size_t SpriteTextureCache::ReleaseExpired() {
    return std::erase_if(entries_, [](const auto& kv) { return kv.second.owner.expired(); });
}

}  // namespace engine
