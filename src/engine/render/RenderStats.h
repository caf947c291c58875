#pragma once
// Counters of the renderer's work, for tests and benchmarks.
#include <cstddef>
#include <cstdint>

namespace engine {

struct RenderStats {
    int64_t frames = 0;
    int64_t textRenders = 0;     // labels rasterized by SDL_ttf (cache misses)
    int64_t textureUploads = 0;  // textures created, one per picture and turn
    int drawCalls = 0;           // in the last frame
    int blendedDraws = 0;        // of those, drawn with blending on
    size_t spriteTextures = 0;   // pictures with textures, after the last frame
    size_t cachedTexts = 0;
    size_t bakedBytes = 0;  // pixels held by baked copies' textures (see TextureCache.h)
};

}  // namespace engine
