#pragma once
// The renderer: into a window's letterbox (through SDL_Renderer on a graphics card, else in software
// into the window's surface), or headless, in software, into an off-screen ARGB8888 picture that can be
// saved as a PNG. Each frame: every active camera clears its viewport and draws
// the world's sprite renderers, then the canvases are drawn on top in the order hit testing uses.
#include <memory>
#include <string>

#include "engine/render/AssetError.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Renderer.h"

namespace engine {

class SdlPlatform;

// Starts SDL's video part with the dummy driver, for drawing without a display. Safe to call more
// than once; false with the reason in `error` when SDL cannot start.
bool InitHeadlessVideo(std::string& error);

// How a window is drawn: `Auto` takes the SDL renderer on a real graphics card and our own pixel loops
// otherwise (no graphics device, or SDL's accelerated renderer is a software rasterizer); `Gpu` and
// `Software` force one.
enum class WindowDrawing { Auto, Gpu, Software };

class SdlRenderer : public Renderer {
  public:
    // Off-screen drawing at `size` pixels (headless runs, screenshots, tests); starts the dummy video
    // driver itself. Throws AssetError when a font is missing, std::runtime_error when SDL fails.
    static std::unique_ptr<SdlRenderer> CreateHeadless(Vec2 size);
    // Drawing into the platform's window, inside its 9:16 letterbox. Throws like CreateHeadless, and
    // when `Gpu` is asked for and SDL has no accelerated renderer.
    static std::unique_ptr<SdlRenderer> CreateForWindow(SdlPlatform& platform,
                                                        WindowDrawing drawing = WindowDrawing::Auto);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void RenderFrame(SceneManager& scenes, Vec2 screenSize) override;
    // Headless only: a window's picture is gone once presented.
    bool SavePng(const std::string& path, std::string& error) override;
    void ReleaseUnused() override;
    void Prepare(SceneManager& scenes, Vec2 screenSize) override;

    // The last frame's pixel as 0xAARRGGBB: headless, or in a window drawn in software
    // (window pixels, bars included); 0 outside the picture or when it cannot be read back.
    uint32_t PixelAt(int x, int y) const;
    const RenderStats& stats() const;
    // Whether the drawing is done in software, by our own pixel loops (headless, or a window without a
    // graphics card).
    bool Software() const;
    // "gpu" or "software", as the command line and the report name them.
    const char* TargetName() const;
    // Whether labels are kept as indexed colours (the default), a byte or two a pixel, drawing exactly
    // the same; false keeps their whole pixels (tests compare the two).
    void KeepLabelsIndexed(bool indexed);

  private:
    struct Impl;
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
