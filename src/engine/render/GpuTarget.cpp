/*
 * Draws frames through an SDL renderer, which it owns. Begin clears the window and moves the
 * viewport to the letterbox, so that the drawing calls after it count from the letterbox's corner;
 * End puts the viewport back and presents or flushes. SDL keeps blend modes, colours and texture
 * modulation from call to call, so each drawing method sets what it depends on. Upright rectangles
 * go through SDL's fill and copy, parallelograms through two triangles.
 */
#include "engine/render/GpuTarget.h"

#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Blend leaves the switch for the return below it, which also serves as the fallback.
SDL_BlendMode ToSdlBlend(PixelBlend b) {
    switch (b) {
        case PixelBlend::Copy:
            return SDL_BLENDMODE_NONE;
        case PixelBlend::Add:
            return SDL_BLENDMODE_ADD;
        case PixelBlend::Blend:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Rect ToSdlRect(PixelRect r) { return {r.x, r.y, r.w, r.h}; }

// Two triangles that share the diagonal from corner 0 to corner 2; the corners must run around the
// outline.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

// SDL destroys a renderer's textures along with it, so none made with this one may be used
// afterwards.
GpuTarget::~GpuTarget() { SDL_DestroyRenderer(sdl_); }

bool GpuTarget::Begin(int64_t frame, const PixelRect* letterbox, bool shown) {
    (void)frame;
    (void)shown;
    // Viewport and clip outlast a frame in SDL. Without this reset the last clip would still limit
    // the drawing, and a frame without a letterbox would keep an old viewport.
    SDL_RenderSetViewport(sdl_, nullptr);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);  // the bars around the letterbox, and whatever no camera covers
    if (letterbox) {
        // From here on positions are relative: with a letterbox at x 100, a fill at x 0 lands at
        // window x 100.
        const SDL_Rect vp = ToSdlRect(*letterbox);
        SDL_RenderSetViewport(sdl_, &vp);
    }
    return true;
}

void GpuTarget::End(bool show, bool drawn) {
    (void)drawn;
    // SDL rescales each finger it queues to the viewport set at that moment; the platform maps window
    // fractions to the letterbox itself, so between frames the viewport is the window.
    SDL_RenderSetViewport(sdl_, nullptr);
    if (show) {
        SDL_RenderPresent(sdl_);
    } else {
        // Carries out the queued drawing without showing it.
        SDL_RenderFlush(sdl_);
    }
}

// SDL takes the clip relative to the viewport, so `r` can stay in letterbox pixels. Without a clip
// the viewport still bounds the drawing.
void GpuTarget::SetClip(const PixelRect* r) {
    if (!r) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    const SDL_Rect clip = ToSdlRect(*r);
    SDL_RenderSetClipRect(sdl_, &clip);
}

bool GpuTarget::Fill(PixelRect r, Rgba8 colour, PixelBlend blend) {
    SDL_SetRenderDrawBlendMode(sdl_, ToSdlBlend(blend));
    SDL_SetRenderDrawColor(sdl_, colour.r, colour.g, colour.b, colour.a);
    const SDL_Rect d = ToSdlRect(r);
    SDL_RenderFillRect(sdl_, &d);
    return true;
}

bool GpuTarget::FillQuad(const Vec2 (&p)[4], Rgba8 colour, PixelBlend blend) {
    SDL_SetRenderDrawBlendMode(sdl_, ToSdlBlend(blend));
    const SDL_Color sc{colour.r, colour.g, colour.b, colour.a};
    // No texture is used, so the texture coordinates are unused zeros; one colour at all four
    // corners gives a flat fill.
    const SDL_Vertex v[4] = {{{p[0].x, p[0].y}, sc, {0, 0}},
                             {{p[1].x, p[1].y}, sc, {0, 0}},
                             {{p[2].x, p[2].y}, sc, {0, 0}},
                             {{p[3].x, p[3].y}, sc, {0, 0}}};
    SDL_RenderGeometry(sdl_, nullptr, v, 4, kQuadIndices, 6);
    return true;
}

// The texture fetched is already turned by `o`, so the copy itself turns nothing; instead `src` is
// turned to find the same part in it.
bool GpuTarget::Blit(const Picture& pic, PixelRect dest, Rect src, Orientation o, Rgba8 mod,
                     PixelBlend blend) {
    const Rect os = OrientRect(src, pic.width, pic.height, o);
    // SDL_RenderCopy takes whole source pixels, hence the rounding.
    const SDL_Rect s{static_cast<int>(std::lround(os.x)), static_cast<int>(std::lround(os.y)),
                     static_cast<int>(std::lround(os.width)), static_cast<int>(std::lround(os.height))};
    // A graphics card filters for free; the software target keeps resized copies instead.
    SDL_Texture* tex = pic.textures->Get(sdl_, o, *pic.pixels, true, stats_);
    if (!tex) return false;
    // These settings stay on the texture, so each copy sets all of them afresh.
    SDL_SetTextureBlendMode(tex, ToSdlBlend(blend));
    SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(tex, mod.a);
    const SDL_Rect d = ToSdlRect(dest);
    SDL_RenderCopy(sdl_, tex, &s, &d);
    return true;
}

// Takes the texture in its default orientation: any turn is in the corners.
bool GpuTarget::BlitQuad(const Picture& pic, const Vec2 (&p)[4], Rect src, Rgba8 mod, PixelBlend blend) {
    SDL_Texture* tex = pic.textures->Get(sdl_, {}, *pic.pixels, true, stats_);
    if (!tex) return false;
    // Geometry wants texture coordinates from 0 to 1, so the picture's size must not be zero. In a
    // picture 128 wide, x 32 and width 64 give 0.25 to 0.75.
    const float iw = 1.f / pic.width, ih = 1.f / pic.height;
    const float u0 = src.x * iw, u1 = (src.x + src.width) * iw;
    const float v0 = src.y * ih, v1 = (src.y + src.height) * ih;
    const SDL_Color col{mod.r, mod.g, mod.b, mod.a};
    const SDL_Vertex v[4] = {{{p[0].x, p[0].y}, col, {u0, v0}},
                             {{p[1].x, p[1].y}, col, {u1, v0}},
                             {{p[2].x, p[2].y}, col, {u1, v1}},
                             {{p[3].x, p[3].y}, col, {u0, v1}}};
    // The vertex colour does the tinting here; the texture's own modulation stays neutral.
    SDL_SetTextureBlendMode(tex, ToSdlBlend(blend));
    // An earlier Blit may have left its tint on this texture.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(sdl_, tex, v, 4, kQuadIndices, 6);
    return true;
}

void GpuTarget::Lines(const std::vector<Vec2>& points, Rgba8 colour) {
    // Refilled on each call, so its room is reused.
    points_.clear();
    for (Vec2 p : points) points_.push_back({p.x, p.y});
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, colour.r, colour.g, colour.b, colour.a);
    // Joins neighbouring points only; a closed outline must repeat its first point.
    SDL_RenderDrawLinesF(sdl_, points_.data(), static_cast<int>(points_.size()));
}

}  // namespace engine
