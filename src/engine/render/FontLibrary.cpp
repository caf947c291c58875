#include "engine/render/FontLibrary.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/AssetError.h"

namespace engine {

namespace {
// Far above any face shipped (the Japanese one is 4 MB): a larger file is not a font of ours.
constexpr uintmax_t kMaxFontBytes = uintmax_t{64} << 20;

// The first four bytes of a TrueType, OpenType or font collection file.
bool IsFontSignature(const std::string& magic) {
    return magic == std::string("\x00\x01\x00\x00", 4) || magic == "OTTO" || magic == "true" ||
           magic == "ttcf" || magic == "typ1";
}
}  // namespace

FontLibrary::FontLibrary(std::string fontsDir) : dir_(std::move(fontsDir)) {
    if (TTF_Init() != 0) throw AssetError(std::string("cannot start the font renderer: ") + TTF_GetError());
    for (FontFace f : {FontFace::Latin, FontFace::Japanese}) {
        std::ifstream probe(PathOf(f), std::ios::binary);
        if (!probe) {
            TTF_Quit();
            throw AssetError("missing font " + PathOf(f) +
                             " (install fonts-dejavu-core and fonts-vlgothic and rebuild, or set TP_ASSETS)");
        }
        // A file that is no font at all (empty, cut off, something else) is told at start-up, not at
        // the first text drawn in its face.
        std::string magic(4, '\0');
        probe.read(magic.data(), 4);
        if (probe.gcount() < 4 || !IsFontSignature(magic)) {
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

const std::vector<char>& FontLibrary::Data(FontFace face) {
    auto& d = data_[static_cast<size_t>(face)];
    if (d.empty()) {
        // The Japanese face is large and most runs never show it: read on first use.
        // Read whole in one go at its size: grown as it is read, the buffer would be copied and its
        // pages faulted in several times over.
        const std::string path = PathOf(face);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) throw AssetError("missing font " + path);
        const auto size = std::filesystem::file_size(path, ec);
        if (ec || size == 0) throw AssetError("empty font file " + path);
        if (size > kMaxFontBytes) throw AssetError("font file too large: " + path);
        std::ifstream in(path, std::ios::binary);
        if (!in) throw AssetError("missing font " + path);
        d.resize(static_cast<size_t>(size));
        in.read(d.data(), static_cast<std::streamsize>(d.size()));
        d.resize(static_cast<size_t>(in.gcount()));
        if (d.empty()) throw AssetError("empty font file " + path);
    }
    return d;
}

TTF_Font* FontLibrary::Get(FontFace face, int pixels, int outline) {
    Open& o = fonts_[static_cast<size_t>(face)];
    if (!o.font) {
        const auto& d = Data(face);
        SDL_RWops* rw = SDL_RWFromConstMem(d.data(), static_cast<int>(d.size()));
        o.font = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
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
