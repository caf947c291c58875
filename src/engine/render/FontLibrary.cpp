#include "engine/render/FontLibrary.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/render/AssetError.h"
#include "engine/render/AssetFile.h"

namespace engine {

namespace {
// Far above any font the game ships (the Japanese face is about 4 MB).
constexpr size_t kMaxFontBytes = 64u << 20;

// The first four bytes of a TrueType, OpenType or font collection file.
bool IsFontSignature(const std::string& magic) {
    return magic == std::string("\x00\x01\x00\x00", 4) || magic == "OTTO" || magic == "true" ||
           magic == "ttcf" || magic == "typ1";
}
}  // namespace

FontLibrary::FontLibrary(std::string fontsDir) : dir_(std::move(fontsDir)) {
    if (TTF_Init() != 0) throw AssetError(std::string("cannot start the font renderer: ") + TTF_GetError());
    for (FontFace f : {FontFace::Latin, FontFace::Japanese}) {
        std::vector<char> head;
        std::string error;
        if (!ReadAssetFile(PathOf(f), 4, kMaxFontBytes, head, error)) {
            TTF_Quit();
            if (error != std::strerror(ENOENT))
                throw AssetError("cannot read font " + PathOf(f) + ": " + error);
            throw AssetError("missing font " + PathOf(f) +
                             " (install fonts-dejavu-core and fonts-vlgothic and rebuild, or set TP_ASSETS)");
        }
        // A file that is no font at all (empty, cut off, something else) is told at start-up, not at
        // the first text drawn in its face.
        const std::string magic(head.begin(), head.end());
        if (magic.size() < 4 || !IsFontSignature(magic)) {
            TTF_Quit();
            throw AssetError("broken font " + PathOf(f) + " (not a TrueType or OpenType file)");
        }
    }
}

FontLibrary::~FontLibrary() {
    for (Open& o : fonts_)
        if (o.font) TTF_CloseFont(o.font);
    TTF_Quit();
}

std::string FontLibrary::PathOf(FontFace face) const { return dir_ + "/" + FontFileName(face); }

SDL_RWops* FontLibrary::OpenFile(FontFace face) const {
    // Read as FreeType asks, rather than held whole: of a face's file it keeps only the tables and
    // glyphs in use (the Latin face is 700 KB, the Japanese about 4 MB).
    std::string error;
    std::FILE* f = OpenAssetFile(PathOf(face), kMaxFontBytes, error);
    if (!f) throw AssetError("cannot read font " + PathOf(face) + ": " + error);
    SDL_RWops* rw = SDL_RWFromFP(f, SDL_TRUE);
    if (!rw) {
        std::fclose(f);
        throw AssetError("cannot read font " + PathOf(face) + ": " + SDL_GetError());
    }
    return rw;
}

TTF_Font* FontLibrary::Get(FontFace face, int pixels, int outline) {
    Open& o = fonts_[static_cast<size_t>(face)];
    if (!o.font) {
        // The font closes the file when it is closed, or at once when it cannot be opened.
        o.font = TTF_OpenFontRW(OpenFile(face), 1, pixels);
        if (!o.font) throw AssetError("cannot read font " + PathOf(face) + ": " + TTF_GetError());
        o.pixels = pixels;
    }
    if (o.pixels != pixels) {
        if (TTF_SetFontSize(o.font, pixels) != 0)
            throw AssetError("cannot size font " + PathOf(face) + ": " + TTF_GetError());
        o.pixels = pixels;
    }
    if (o.outline != outline) {
        TTF_SetFontOutline(o.font, outline);
        o.outline = outline;
    }
    return o.font;
}

}  // namespace engine
