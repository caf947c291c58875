#pragma once
// The game's two fonts, read once from the assets folder and opened at each pixel size in use.
#include <SDL_ttf.h>

#include <array>
#include <map>
#include <string>
#include <tuple>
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

    // The face at `pixels` with an outline of `outline` pixels (0: none). Throws AssetError when the
    // file cannot be read or is not a font.
    TTF_Font* Get(FontFace face, int pixels, int outline);
    std::string PathOf(FontFace face) const;

  private:
    const std::vector<char>& Data(FontFace face);

    std::string dir_;
    std::array<std::vector<char>, 2> data_;
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts_;
};

}  // namespace engine
