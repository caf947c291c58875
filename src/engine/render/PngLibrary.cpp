#include "engine/render/PngLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {

#if defined(TP_SDL_IMAGE_LIBRARY)
// Loaded once, by the soname the build found it under, and kept for the rest of the run.
struct Loaded {
    PngLibrary calls;
    std::string error;

    Loaded() {
        void* library = SDL_LoadObject(TP_SDL_IMAGE_LIBRARY);
        if (!library) {
            error = std::string("cannot load ") + TP_SDL_IMAGE_LIBRARY + ": " + SDL_GetError();
            return;
        }
        calls.load = reinterpret_cast<decltype(calls.load)>(SDL_LoadFunction(library, "IMG_Load"));
        calls.saveToStream =
            reinterpret_cast<decltype(calls.saveToStream)>(SDL_LoadFunction(library, "IMG_SavePNG_RW"));
        if (!calls.load || !calls.saveToStream) {
            error = std::string(TP_SDL_IMAGE_LIBRARY) + " lacks its PNG calls: " + SDL_GetError();
            calls = {};
        }
    }
};
#else
// Linked in; in the browser build, the stand-in's calls, which fail with a reason.
struct Loaded {
    PngLibrary calls{IMG_Load, IMG_SavePNG_RW};
    std::string error;
};
#endif

}  // namespace

const PngLibrary* GetPngLibrary(std::string& error) {
    static const Loaded loaded;
    if (!loaded.calls.load) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.calls;
}

}  // namespace engine
