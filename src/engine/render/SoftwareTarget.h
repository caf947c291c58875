#pragma once
// The software target: our own pixel loops draw straight into the picture shown. Headless that is an
// off-screen ARGB8888 picture (saved as a PNG); in a window without a graphics card, the window's
// surface (or, when its pixel format is not 0xAARRGGBB words, a picture copied into it).
#include <SDL.h>

#include <array>
#include <cstddef>
#include <memory>

#include "engine/core/BackgroundTask.h"
#include "engine/core/Math.h"
#include "engine/render/DrawTarget.h"
#include "engine/render/PartAreas.h"
#include "engine/render/PendingFill.h"

namespace engine {

class SdlPlatform;

class SoftwareTarget : public DrawTarget {
  public:
    // Off-screen, `size` pixels. Throws std::runtime_error when SDL cannot make the picture.
    explicit SoftwareTarget(Vec2 size);
    explicit SoftwareTarget(SdlPlatform& platform);
    ~SoftwareTarget() override;
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    // Off-screen only: makes the picture `size` pixels (at least one each way) when it is another size;
    // true when it did.
    bool Resize(Vec2 size);
    // The off-screen picture (none in a window: its picture is gone once shown).
    SDL_Surface* OffScreen() const { return own_; }
    // The last frame's pixel as 0xAARRGGBB (window pixels, bars included); 0 outside the picture or
    // when it cannot be read back.
    uint32_t PixelAt(int x, int y) const;

    bool Begin(int64_t frame, const PixelRect* letterbox, bool shown) override;
    bool BeginPart(int64_t frame, const PixelRect* letterbox, const PartAreas& areas) override;
    void SelectPart(size_t i) override;
    void End(bool show, bool drawn) override;
    void SetClip(const PixelRect* r) override;
    bool Fill(PixelRect r, Rgba8 colour, PixelBlend blend) override;
    bool FillQuad(const Vec2 (&corners)[4], Rgba8 colour, PixelBlend blend) override;
    bool Blit(const Picture& pic, PixelRect dest, Rect src, Orientation o, Rgba8 mod,
              PixelBlend blend) override;
    bool BlitQuad(const Picture& pic, const Vec2 (&corners)[4], Rect src, Rgba8 mod,
                  PixelBlend blend) override;
    void Lines(const std::vector<Vec2>& points, Rgba8 colour) override;
    bool Settling() const override { return settling_; }
    PartAreas SettlingAreas() const override { return settlingAreas_; }
    bool Software() const override { return true; }

  private:
    // Whether `pic` is left out of this frame rather than read (see Blit).
    bool LeftUnseen(const Picture& pic) const;
    void MakeOffScreen(Vec2 size);
    SDL_Surface* Surface() const;
    void Limit(const PixelRect* letterbox);
    bool AcquireSurface();
    // Waits for the thread touching the window's picture, if it still runs: before anything asks SDL
    // for the picture (which may free it) or draws into it.
    void TouchedPicture() const;
    Vec2 Origin() const { return {static_cast<float>(originX_), static_cast<float>(originY_)}; }
    // Fills that replace the pixels wait for what comes next (PendingFill); anything else draws the
    // waiting one first.
    void DrawPendingFill();
    void PendFill(PixelRect r, uint32_t colour);
    PixelTarget WholePicture() const;  // the picture without any clip

    SDL_Surface* own_ = nullptr;    // off-screen
    SDL_Surface* frame_ = nullptr;  // a window whose surface cannot be drawn into directly
    SdlPlatform* platform_ = nullptr;
    mutable std::unique_ptr<BackgroundTask<bool>> touching_;  // see the window's constructor
    PixelBlitter blitter_;
    PixelTarget picture_;  // this frame's picture, clipped to the letterbox (and a camera's viewport)
    PixelRect letterbox_;  // in the picture; in a frame drawn in part, the part being drawn
    // A frame drawn in part: each area, inside the letterbox, in the picture.
    std::array<PixelRect, PartAreas::kMax> parts_{};
    size_t partCount_ = 0;
    int originX_ = 0, originY_ = 0;
    int64_t frameNumber_ = 0;
    bool unseen_ = false;  // the frame is drawn over by the next: see Begin
    bool settling_ = false;
    PartAreas settlingAreas_;
    PixelRect whole_;      // the whole picture
    PendingFill pending_;  // starts as the frame's black
};

}  // namespace engine
