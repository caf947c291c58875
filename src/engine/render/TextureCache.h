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

// One picture's textures, a copy per turn it is drawn at.
class OrientedTextures {
  public:
    OrientedTextures() = default;
    OrientedTextures(const OrientedTextures&) = delete;
    OrientedTextures& operator=(const OrientedTextures&) = delete;
    OrientedTextures(OrientedTextures&& o) noexcept : tex_(o.tex_) { o.tex_.fill(nullptr); }
    ~OrientedTextures() { Reset(); }

    // The texture for `o`, made from the picture's 0xAARRGGBB pixels when missing (nullptr on failure).
    SDL_Texture* Get(SDL_Renderer* r, Orientation o, const uint32_t* pixels, int w, int h, int pitchPixels,
                     bool linear, RenderStats& stats);
    void Reset();

  private:
    std::array<SDL_Texture*, Orientation::kCount> tex_{};
};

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
        OrientedTextures textures;
        OpacityMap opacity;
    };

    // The entry of a picture, created on first use.
    Entry& Get(const Sprite& sprite);
    // Drops the textures of pictures nobody holds any more; returns how many.
    size_t ReleaseExpired();
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

  private:
    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
