#include "engine/render/Assets.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

std::string AssetsDirectory() {
    if (const char* env = std::getenv("TP_ASSETS"); env && *env) {
        std::string dir = env;
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return dir;
    }
    std::string base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    if (base.empty()) base = "./";
    if (base.back() != '/') base += '/';
    return base + "assets";
}

std::string AssetPath(const std::string& relative) { return AssetsDirectory() + "/" + relative; }

}  // namespace engine
