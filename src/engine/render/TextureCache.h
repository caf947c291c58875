#pragma once
// Textures of the pictures the renderer draws: made on first use, one per picture and turn (see
// Orientation.h), dropped when the picture is gone.
#include <SDL.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Orientation.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Sprite.h"

namespace engine {

// A picture's pixels as the texture maker reads them: 0xAARRGGBB, `pitch` pixels a row.
struct PixelSource {
    const uint32_t* pixels;
    int width, height, pitch;
};

// What a baked copy of a picture holds: the picture turned, with a colour and alpha multiplied in and,
// when `piece` is set, that piece (in turned pixels) resized to width x height.
struct BakeKey {
    Orientation orientation;
    uint32_t mod = 0xFFFFFFFFu;  // 0xAARRGGBB
    SDL_Rect piece{0, 0, 0, 0};  // empty: the whole picture at its own size
    int width = 0, height = 0;
    bool Resized() const { return piece.w > 0 && piece.h > 0; }
    bool operator==(const BakeKey& o) const {
        return orientation.Index() == o.orientation.Index() && mod == o.mod && piece.x == o.piece.x &&
               piece.y == o.piece.y && piece.w == o.piece.w && piece.h == o.piece.h && width == o.width &&
               height == o.height;
    }
};

// A baked copy holding a texture, as the renderer's trimming sees it: copies drawn once (a ring
// growing and fading takes a new one every frame) go before copies drawn again, the least recently
// drawn first.
struct BakedUse {
    bool reused;
    int64_t lastUsedFrame;
    size_t bytes;
    bool operator<(const BakedUse& o) const {
        return reused != o.reused ? !reused : lastUsedFrame < o.lastUsedFrame;
    }
};
// Baked copies last drawn before these frames let go of their textures.
struct BakedCut {
    int64_t once, reused;
};

// One picture's textures: a copy per turn it is drawn at, and baked copies. SDL's software rasterizer
// blends a tinted, faded or stretched picture two to three times slower than a plain one at its own
// size (and stretches by dropping pixels), so for it pictures get baked copies per modulation and size
// in use. Alpha is snapped to 1/32 steps so that a fade makes a handful of copies, shared by every image
// fading the same picture; a picture whose size keeps changing (a pop) stops getting resized copies
// for a while. A baked copy's texture can be let go while its key is kept: it is made again, the same,
// when next drawn, and every choice above (which copies exist, which are refused) stays as it was.
class PictureTextures {
  public:
    static constexpr int kMaxBakedPixels = 256 * 256;      // whole pictures with a modulation
    static constexpr int kMaxResizedPixels = 1024 * 1024;  // resized pieces
    static constexpr size_t kMaxVariants = 32;
    static constexpr int kResizesPerWindow = 6;
    static constexpr int64_t kResizeWindowFrames = 15;

    PictureTextures() = default;
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;
    ~PictureTextures() { Reset(); }

    // The plain texture for `o`, made on first use (nullptr on failure).
    SDL_Texture* Get(SDL_Renderer* r, Orientation o, const PixelSource& src, bool linear, RenderStats& stats);
    // The baked copy, made on first use; nullptr when it cannot be made or a resized copy is refused.
    SDL_Texture* GetBaked(SDL_Renderer* r, const BakeKey& key, const PixelSource& src, bool linear,
                          int64_t frame, RenderStats& stats);
    // Drops baked copies last used before `frame`.
    void DropVariantsUnusedSince(int64_t frame);
    // Lets go of the textures of baked copies last used before `cut`, keeping the copies' keys.
    void ReleaseBaked(BakedCut cut);
    // Adds every baked copy holding a texture.
    void ListBaked(std::vector<BakedUse>& out) const;
    size_t VariantCount() const { return variants_.size(); }
    void Reset();

  private:
    struct Variant {
        BakeKey key;
        SDL_Texture* texture;  // none: let go, made again on use
        int64_t lastUsedFrame;
        size_t bytes;
        bool reused = false;  // drawn in a frame after the one it was made in
    };
    SDL_Texture* Make(SDL_Renderer* r, const BakeKey& key, const PixelSource& src, bool linear,
                      RenderStats& stats);
    void Release(Variant& v);

    std::array<SDL_Texture*, Orientation::kCount> base_{};
    std::vector<Variant> variants_;
    int64_t resizeWindowStart_ = -1000;
    int resizesInWindow_ = 0;
    size_t* bakedBytes_ = nullptr;  // the renderer's total, kept up to date by every baked copy
};

// The modulation a baked copy is made for: colour as given, alpha snapped to 1/32 steps.
uint32_t SnapModulation(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Whether rectangles of a picture are fully opaque, so they can be drawn with blending off.
class OpacityMap {
  public:
    void Build(const uint32_t* pixels, int w, int h, int pitchPixels);
    bool Opaque(Rect src) const;
    bool AllOpaque() const { return allOpaque_; }

  private:
    int w_ = 0, h_ = 0;
    bool allOpaque_ = false;
    std::vector<uint32_t> seeThrough_;  // summed-area table of pixels that are not fully opaque
};

class SpriteTextureCache {
  public:
    struct Entry {
        std::weak_ptr<const SpriteImage> owner;
        PictureTextures textures;
        OpacityMap opacity;
        int64_t lastUsedFrame = 0;
    };

    // The entry of a picture, created on first use; `frame` is the renderer's frame count.
    Entry& Get(const Sprite& sprite, int64_t frame);
    // Drops the textures of pictures nobody holds any more; returns how many.
    size_t ReleaseExpired();
    // Drops the textures of pictures not drawn since `frame`, held or not: a picture of a screen left
    // behind (its art kept for coming back) costs no texture memory meanwhile, and gets its textures
    // again, from its pixels, when it is next drawn.
    size_t DropUnusedSince(int64_t frame);
    void DropVariantsUnusedSince(int64_t frame);
    void ReleaseBaked(BakedCut cut);
    void ListBaked(std::vector<BakedUse>& out) const;
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

  private:
    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
