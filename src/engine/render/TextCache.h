#pragma once
// Rendered labels, kept while they are drawn: a label costs SDL_ttf work only when its string, size,
// face or outline changes. A label is kept as indexed colours: it has few (see IndexedPicture.h).
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/FontLibrary.h"
#include "engine/render/IndexedPicture.h"
#include "engine/render/TextureCache.h"

namespace engine {

struct TextKey {
    std::string text;
    FontFace face = FontFace::Latin;
    int pixels = 0;
    int outline = 0;  // pixels; 0: none
    int align = 0;    // TTF_WRAPPED_ALIGN_*
    // With an outline the picture holds both colours so a fading label fades as one: the fill as
    // 0xRRGGBB (its alpha is applied when drawn) and the outline as 0xAARRGGBB. Without an outline
    // the picture is white and tinted when drawn, and these stay 0.
    uint32_t fill = 0;
    uint32_t outlineColor = 0;
    bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
    size_t operator()(const TextKey& k) const;
};

class TextCache {
  public:
    struct Entry {
        explicit Entry(size_t& copyBytes) : copies(copyBytes) {}
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        ~Entry() {
            if (surface) SDL_FreeSurface(surface);
        }
        // The label's pixels: indexed, or (when it cannot be) an ARGB8888 surface.
        PixelSource Pixels() const {
            if (!surface) return {nullptr, indexed.width(), indexed.height(), indexed.width(), &indexed};
            return {static_cast<const uint32_t*>(surface->pixels), surface->w, surface->h,
                    surface->pitch / 4};
        }
        IndexedPicture indexed;
        SDL_Surface* surface = nullptr;  // none: the label is indexed
        PixelSpans spans;                // where the label is not clear: the gaps between its letters
        PictureTextures textures;
        ResizedCopies copies;
        int64_t lastUsedFrame = 0;
        bool popping = false;  // rendered for a scaled element: one of the sizes of a pop
    };

    // `copyBytes`: the renderer's total of resized copies' pixels (see SpriteTextureCache).
    TextCache(FontLibrary& fonts, size_t& copyBytes) : fonts_(fonts), copyBytes_(copyBytes) {}
    ~TextCache() { Clear(); }
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The rendered label; nullptr for an empty string or when SDL_ttf fails. Throws AssetError when the
    // font cannot be read. `brief`: a size of a pop, drawn for a frame or two, is kept as rendered:
    // indexing it and finding its spans would cost more than they save.
    Entry* Get(const TextKey& key, int64_t frame, RenderStats& stats, bool brief = false);
    // Forgets labels not drawn since `frame`.
    void EvictUnusedSince(int64_t frame);
    // Forgets popping labels not drawn since `frame`: a pop passes through its sizes once.
    void EvictPoppingUnusedSince(int64_t frame);
    // Lets go of resized copies last drawn before `frame`.
    void ReleaseCopiesUnusedSince(int64_t frame);
    void ListCopies(std::vector<CopyUse>& out) const;
    void Clear();
    size_t size() const { return entries_.size(); }
    size_t PixelBytes() const;  // held by the labels' pixels, resized copies left out
    // Whether labels are kept as indexed colours (the default); otherwise every label keeps its
    // surface. Labels already rendered are forgotten.
    void KeepIndexed(bool indexed);

  private:
    SDL_Surface* Render(const TextKey& key);

    FontLibrary& fonts_;
    size_t& copyBytes_;
    bool indexed_ = true;
    std::unordered_map<TextKey, Entry, TextKeyHash> entries_;
};

}  // namespace engine
