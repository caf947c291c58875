#pragma once
// Counters of the renderer's work, for tests and benchmarks.
#include <cstddef>
#include <cstdint>

namespace engine {

struct RenderStats {
    int64_t frames = 0;          // drawn
    int64_t skippedFrames = 0;   // not drawn: nothing visible had changed since the last one shown
    int64_t partialFrames = 0;   // of those drawn, drawn again only where canvas images changed
    int64_t partPixels = 0;      // in the last of those, the pixels drawn again
    int64_t textRenders = 0;     // labels rasterized by SDL_ttf (cache misses)
    int64_t textureUploads = 0;  // textures created for a graphics card, one per picture and turn
    int drawCalls = 0;           // in the last frame
    int blendedDraws = 0;        // of those, drawn with blending on
    size_t spriteTextures = 0;   // pictures with textures, after the last frame
    size_t cachedTexts = 0;
    size_t textBytes = 0;  // pixels held by those labels, after the last frame
    size_t copyBytes = 0;  // pixels held by resized copies for software drawing (see ResizedCopies.h)
};

}  // namespace engine
