/*
 * Picks the assets folder from the environment or the executable's location, looking it up afresh
 * on each call.
 */
#include "engine/render/Assets.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace engine {

std::string AssetsDirectoryFor(const std::string& executableDir, const char* assetsEnv) {
    if (assetsEnv && *assetsEnv) {
        // "/opt/a//" becomes "/opt/a", while "/" alone stays.
        std::string dir = assetsEnv;
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return dir;
    }
    std::string base = executableDir.empty() ? "./" : executableDir;
    if (base.back() != '/') base += '/';
    const std::string beside = base + "assets";
    const std::string installed = base + "../share/tapparty/assets";
    std::error_code ec;
    // With an error code, a folder that cannot be examined counts as absent instead of throwing.
    if (!std::filesystem::is_directory(beside, ec) && std::filesystem::is_directory(installed, ec))
        return std::filesystem::path(installed).lexically_normal().string();
    return beside;
}

std::string AssetsDirectory() {
    std::string base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        // SDL leaves this string to the caller to free. Without one, base stays empty and "./" is
        // used.
        SDL_free(p);
    }
    return AssetsDirectoryFor(base, std::getenv("TP_ASSETS"));
}

std::string AssetPath(const std::string& relative) { return AssetsDirectory() + "/" + relative; }

}  // namespace engine
