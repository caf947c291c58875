#pragma once
// SDL2_image's PNG calls, loaded the first time a PNG file is read or written. Only screenshots, the
// icon export and tests use PNG files, so a game that plays never maps SDL2_image and the image
// libraries it brings in (PNG, JPEG, TIFF, WebP and theirs): seven libraries less to load and to hold
// at every start.
#include <string>

struct SDL_Surface;
struct SDL_RWops;

namespace engine {

struct PngLibrary {
    SDL_Surface* (*load)(const char* path) = nullptr;
    int (*saveToStream)(SDL_Surface* surface, SDL_RWops* dst, int freedst) = nullptr;
};

// The calls, or nullptr with the reason in `error` when the library cannot be had.
const PngLibrary* GetPngLibrary(std::string& error);

}  // namespace engine
