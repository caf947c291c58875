#pragma once
// What the renderer keeps per picture it draws: textures for a graphics card (one per turn the
// picture is drawn at, see Orientation.h), resized copies for the software path, and where the picture
// is opaque. Made on first use, dropped when the picture is gone. A picture that can be painted again
// is not held in memory while the renderer draws only from what it made of it (see LetGoUnreadPixels).
#include <SDL.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/OpacityMap.h"
#include "engine/render/Orientation.h"
#include "engine/render/PixelSpans.h"
#include "engine/render/PixelSupply.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ResizedCopies.h"
#include "engine/render/Sprite.h"

namespace engine {

// One picture's textures for a graphics card: a copy per turn it is drawn at.
class PictureTextures {
  public:
    PictureTextures() = default;
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;
    ~PictureTextures() { Reset(); }

    // The texture for `o`, made from `src` on first use (nullptr on failure).
    SDL_Texture* Get(SDL_Renderer* r, Orientation o, PixelSupply& src, bool linear, RenderStats& stats);
    void Reset();

  private:
    std::array<SDL_Texture*, Orientation::kCount> base_{};
};

// Whether every pixel of a small picture is the same (a veil): drawn at any size as a fill.
bool PlainColour(const PixelSource& px);

class SpriteTextureCache {
  public:
    struct Entry final : PixelSupply {
        explicit Entry(size_t& copyBytes) : copies(copyBytes) {}
        // The picture's pixels, held from now on, got back (painted again) when let go.
        PixelSource Read() override;
        bool Held() const override { return pixels != nullptr; }
        // Given up once at most: a picture that needed its pixels back keeps them a while (see
        // LetGoUnreadPixels).
        std::vector<uint32_t> GiveUp() override;

        std::weak_ptr<const SpriteImage> owner;
        HeldPixels pixels;  // none: let go
        int width = 0, height = 0;
        bool repaintable = false;
        const int64_t* framesAsked = nullptr;  // the cache's count
        int64_t lastReadFrame = 0;             // of frames asked for
        int gotBack = 0;                       // times the pixels were let go and needed again
        PictureTextures textures;
        ResizedCopies copies;
        OpacityMap opacity;
        PixelSpans spans;
        bool plain = false;
        int64_t lastUsedFrame = 0;
        int64_t shownBefore = -1;  // the frame the picture was drawn in before lastUsedFrame
    };

    // `copyBytes`: the renderer's total of resized copies' pixels, kept up to date by every copy.
    explicit SpriteTextureCache(size_t& copyBytes) : copyBytes_(copyBytes) {}
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

    // The entry of a picture, created on first use; `frame` is the renderer's frame count.
    Entry& Get(const Sprite& sprite, int64_t frame);
    // Drops the textures of pictures nobody holds any more; returns how many.
    size_t ReleaseExpired();
    // Drops what is kept for pictures not drawn since `frame`, held or not: a picture of a screen left
    // behind (its art kept for coming back) costs no memory here meanwhile, and gets it again, from its
    // pixels, when it is next drawn.
    size_t DropUnusedSince(int64_t frame);
    // Counts a frame asked for, drawn or left out (unchanged), and lets go of the pixels of pictures
    // that can paint them again and were not read in the last kUnreadFrames frames asked for: they are
    // drawn from their resized copies or textures alone, and a picture getting its copies (which waits
    // for its sizes to hold still) has them read meanwhile.
    // Each time a picture needs them back, it waits twice as long before letting go again, and after
    // kMaxGetBacks it keeps them: a picture whose pixels are wanted now and then (a copy made again
    // after being trimmed, a pop through new sizes) is painted again a few times, never every frame.
    void LetGoUnreadPixels();
    static constexpr int64_t kUnreadFrames = 30;
    static constexpr int kMaxGetBacks = 3;
    // Lets go of resized copies last drawn before `frame`.
    void ReleaseCopiesUnusedSince(int64_t frame);
    void ListCopies(std::vector<CopyUse>& out) const;
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

  private:
    size_t& copyBytes_;
    int64_t framesAsked_ = 0;
    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
