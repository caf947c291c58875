/*
 * Tells in two steps whether a graphics card can draw: by device nodes, before any OpenGL context
 * exists, and by the renderer string once one is current.
 */
#include "engine/render/GraphicsCard.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine {

// An empty string, as CurrentGlRenderer may return, gives false.
bool IsSoftwareRasterizer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

bool MayHaveGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    // With an error code, a missing folder yields an empty listing instead of an exception.
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        // A prefix test: "card0" and "renderD128" pass.
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

std::string CurrentGlRenderer() {
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so nothing here links against OpenGL.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* s = getString(kGlRenderer);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

}  // namespace engine
