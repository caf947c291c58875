// Telling a real graphics card from an OpenGL that runs on the processor.
#include "engine/render/GraphicsCard.h"

#include <gtest/gtest.h>

namespace {

TEST(GraphicsCardTest, SoftwareRasterizersAreKnownByTheirRendererString) {
    struct Case {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
         true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"Apple M1", false},
        {"", false},  // no OpenGL context to ask: SDL's own flags decide
    };
    for (const Case& c : cases) EXPECT_EQ(engine::IsSoftwareRasterizer(c.renderer), c.software) << c.renderer;
}

}  // namespace
