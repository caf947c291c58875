#pragma once
// Whether a window can be drawn by a real graphics card. Without one, SDL still hands out an
// "accelerated" OpenGL renderer, run by a software rasterizer on the processor at many times the cost
// of our own pixel loops; the renderer draws with those loops then.
#include <string>
#include <string_view>

namespace engine {

// Whether an OpenGL renderer string names a rasterizer that runs on the processor (Mesa's llvmpipe,
// softpipe and swrast, SwiftShader, and the like).
bool IsSoftwareRasterizer(std::string_view glRenderer);

// False when the system plainly has no graphics device (Linux: no DRM or NVIDIA device node), so that
// no OpenGL driver has to be started to find that out; true when there may be one.
bool MayHaveGraphicsDevice();

// The renderer string of the OpenGL context current on this thread; empty without one.
std::string CurrentGlRenderer();

}  // namespace engine
