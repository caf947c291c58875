#pragma once
// The graphics card's target: SDL_Renderer with a texture per picture and turn (see TextureCache.h),
// drawn into the window's letterbox.
#include <SDL.h>

#include "engine/render/DrawTarget.h"
#include "engine/render/RenderStats.h"

namespace engine {

class GpuTarget : public DrawTarget {
  public:
    // Takes `sdl` over. `stats` counts the textures made.
    GpuTarget(SDL_Renderer* sdl, RenderStats& stats) : sdl_(sdl), stats_(stats) {}
    ~GpuTarget() override;
    GpuTarget(const GpuTarget&) = delete;
    GpuTarget& operator=(const GpuTarget&) = delete;

    bool Begin(int64_t frame, const PixelRect* letterbox, bool shown) override;
    void End(bool show, bool drawn) override;
    void SetClip(const PixelRect* r) override;
    bool Fill(PixelRect r, Rgba8 colour, PixelBlend blend) override;
    bool FillQuad(const Vec2 (&corners)[4], Rgba8 colour, PixelBlend blend) override;
    bool Blit(const Picture& pic, PixelRect dest, Rect src, Orientation o, Rgba8 mod,
              PixelBlend blend) override;
    bool BlitQuad(const Picture& pic, const Vec2 (&corners)[4], Rect src, Rgba8 mod,
                  PixelBlend blend) override;
    void Lines(const std::vector<Vec2>& points, Rgba8 colour) override;
    bool Software() const override { return false; }

  private:
    SDL_Renderer* sdl_;
    RenderStats& stats_;
    std::vector<SDL_FPoint> points_;
};

}  // namespace engine
