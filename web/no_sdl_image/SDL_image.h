#pragma once
// Stands in for SDL2_image in builds made without it (the browser's): reading and writing PNG files
// fail with a reason instead. Only headless screenshots, the icon export and tests use PNG files.
#include <SDL.h>

static inline SDL_Surface* IMG_Load(const char* path) {
    SDL_SetError("%s: this build reads no PNG files (built without SDL2_image)", path);
    return nullptr;
}

static inline int IMG_SavePNG(SDL_Surface*, const char* path) {
    SDL_SetError("%s: this build writes no PNG files (built without SDL2_image)", path);
    return -1;
}

static inline int IMG_SavePNG_RW(SDL_Surface*, SDL_RWops* dst, int freedst) {
    if (freedst && dst) SDL_RWclose(dst);
    SDL_SetError("this build writes no PNG files (built without SDL2_image)");
    return -1;
}

static inline const char* IMG_GetError() { return SDL_GetError(); }
