#pragma once
// The game's two fonts from the assets folder, read as FreeType asks for their parts. Each face is
// opened once, on first use, and set to the size and outline of the label at hand: a font opened per
// size holds its own copy of the shaping tables (over 100 KB each), and the labels are rendered once
// and kept, so no glyph cache is worth that.
#include <SDL_ttf.h>

#include <array>
#include <string>
#include <vector>

#include "engine/render/TextLayout.h"

namespace engine {

class FontLibrary {
  public:
    // Checks that both font files are there; throws AssetError naming a missing one.
    explicit FontLibrary(std::string fontsDir);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face at `pixels` with an outline of `outline` pixels (0: none), valid until the next call
    // for the same face. Throws AssetError when the file cannot be read or is not a font.
    TTF_Font* Get(FontFace face, int pixels, int outline);
    std::string PathOf(FontFace face) const;

  private:
    SDL_RWops* OpenFile(FontFace face) const;

    std::string dir_;
    struct Open {
        TTF_Font* font = nullptr;
        int pixels = 0, outline = 0;
    };
    std::array<Open, 2> fonts_;
};

}  // namespace engine
