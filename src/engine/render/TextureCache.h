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

// One picture's textures: a copy per turn it is drawn at, and copies with a colour and alpha baked in.
// SDL's software rasterizer blends a tinted or faded picture two to three times slower than a plain
// one, so for it small pictures get a baked copy per modulation in use; alpha is snapped to 1/32
// steps so that a fade makes a handful of copies, shared by every image fading the same picture.
class PictureTextures {
  public:
    static constexpr int kMaxBakedPixels = 256 * 256;
    static constexpr size_t kMaxVariants = 24;

    PictureTextures() = default;
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;
    ~PictureTextures() { Reset(); }

    // The plain texture for `o`, made on first use (nullptr on failure).
    SDL_Texture* Get(SDL_Renderer* r, Orientation o, const PixelSource& src, bool linear, RenderStats& stats);
    // A texture for `o` with `mod` (0xAARRGGBB) multiplied in, made on first use.
    SDL_Texture* GetBaked(SDL_Renderer* r, Orientation o, uint32_t mod, const PixelSource& src, bool linear,
                          int64_t frame, RenderStats& stats);
    // Drops baked copies last used before `frame`.
    void DropVariantsUnusedSince(int64_t frame);
    size_t VariantCount() const { return variants_.size(); }
    void Reset();

  private:
    struct Variant {
        int orientation;
        uint32_t mod;
        SDL_Texture* texture;
        int64_t lastUsedFrame;
    };
    SDL_Texture* Make(SDL_Renderer* r, Orientation o, uint32_t mod, const PixelSource& src, bool linear,
                      RenderStats& stats);

    std::array<SDL_Texture*, Orientation::kCount> base_{};
    std::vector<Variant> variants_;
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
    };

    // The entry of a picture, created on first use.
    Entry& Get(const Sprite& sprite);
    // Drops the textures of pictures nobody holds any more; returns how many.
    size_t ReleaseExpired();
    void DropVariantsUnusedSince(int64_t frame);
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

  private:
    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
