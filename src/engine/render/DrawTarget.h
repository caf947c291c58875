#pragma once
// Where a frame is drawn: the renderer's two targets share this interface. The SDL renderer on a
// graphics card (GpuTarget) and a picture drawn by our own pixel loops (SoftwareTarget: headless, or a
// window without a graphics card). Positions are pixels of the letterbox, origin at its top-left.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Orientation.h"
#include "engine/render/PartAreas.h"
#include "engine/render/PixelBlitter.h"
#include "engine/render/PixelSupply.h"

namespace engine {

class PictureTextures;
class ResizedCopies;
class OpacityMap;
class PixelSpans;

struct Rgba8 {
    uint8_t r, g, b, a;
};

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp(v, 0.f, 1.f) * 255.f)); }
inline Rgba8 ToRgba8(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
inline uint32_t Argb(Rgba8 c) {
    return static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 |
           static_cast<uint32_t>(c.g) << 8 | c.b;
}

// A picture as the targets need it: its pixels, what is kept for it and, for sprites, where it is
// opaque.
struct Picture {
    PictureTextures* textures;
    ResizedCopies* copies;
    PixelSupply* pixels;  // read only when drawn from: see PixelSupply.h
    int width, height;
    const OpacityMap* opacity;  // none: treated as see-through
    bool plain;                 // one colour throughout
    bool shownLastFrame;
    const PixelSpans* spans = nullptr;  // where the pixels are not fully clear; none: anywhere
};

class DrawTarget {
  public:
    virtual ~DrawTarget() = default;

    // Starts frame `frame` (the renderer's count): the whole target black, then drawing limited to
    // `letterbox` (target pixels; none: all of it). False when nothing can be drawn this frame.
    // `shown` false: the frame is drawn only for what it makes (textures, resized copies), and the
    // next one draws over it.
    virtual bool Begin(int64_t frame, const PixelRect* letterbox, bool shown) = 0;
    // Starts a frame that draws again only `areas` (letterbox pixels) over the last frame's picture,
    // which the target still holds; false when it cannot (then Begin draws the whole frame). The frame
    // is then drawn once for each area after SelectPart(i) limits the drawing to area i, and End shows
    // only the areas.
    virtual bool BeginPart(int64_t frame, const PixelRect* letterbox, const PartAreas& areas) {
        (void)frame;
        (void)letterbox;
        (void)areas;
        return false;
    }
    virtual void SelectPart(size_t i) { (void)i; }
    // Ends the frame: shown (`show`), or only finished, unseen (drawn ahead to make textures).
    // `drawn`: whether Begin succeeded.
    virtual void End(bool show, bool drawn) = 0;

    // Limits the drawing to `r` (inside the letterbox); none: the whole letterbox.
    virtual void SetClip(const PixelRect* r) = 0;

    // Each returns whether it drew (false: nothing to draw with, such as a texture that failed).
    virtual bool Fill(PixelRect r, Rgba8 colour, PixelBlend blend) = 0;
    // The parallelogram `corners` (top-left, top-right, bottom-right, bottom-left) in one colour.
    virtual bool FillQuad(const Vec2 (&corners)[4], Rgba8 colour, PixelBlend blend) = 0;
    // `src` of the picture (its pixels, row 0 at the top) into `dest`, turned by `o`.
    virtual bool Blit(const Picture& pic, PixelRect dest, Rect src, Orientation o, Rgba8 mod,
                      PixelBlend blend) = 0;
    // `src` of the picture onto the parallelogram `corners`.
    virtual bool BlitQuad(const Picture& pic, const Vec2 (&corners)[4], Rect src, Rgba8 mod,
                          PixelBlend blend) = 0;
    // One-pixel lines through `points`, opaque.
    virtual void Lines(const std::vector<Vec2>& points, Rgba8 colour) = 0;

    // Whether the last frame drew a picture provisionally, which the same frame drawn again draws
    // better (a resized copy that waits for the picture's size to hold still).
    virtual bool Settling() const { return false; }
    // Where those pictures were drawn, in letterbox pixels.
    virtual PartAreas SettlingAreas() const { return {}; }

    // Whether the pixels are drawn by our own loops (and can be read back).
    virtual bool Software() const = 0;
};

}  // namespace engine
