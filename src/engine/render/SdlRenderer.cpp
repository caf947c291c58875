#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Orientation.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Labels and pictures not drawn for this many frames are let go even without a scene change.
constexpr int64_t kTextKeepFrames = 90;  // and pictures' textures
constexpr int64_t kSweepEveryFrames = 30;
// Labels rendered for a popping element (a countdown's digits through their sizes) go sooner: each is
// several hundred kilobytes and seldom drawn again.
constexpr int64_t kPoppingKeepFrames = 10;
// Resized copies not drawn for a second are let go. Beyond this many bytes of them, the least
// recently drawn go first, down to three quarters of it; those drawn in the frame just drawn stay.
constexpr int64_t kCopyKeepFrames = 30;
constexpr size_t kCopyBudgetBytes = size_t{4} << 20;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp(v, 0.f, 1.f) * 255.f)); }

uint32_t Rgb(Color c) {
    return static_cast<uint32_t>(ToByte(c.r)) << 16 | static_cast<uint32_t>(ToByte(c.g)) << 8 | ToByte(c.b);
}

struct Rgba8 {
    Uint8 r, g, b, a;
};

Rgba8 ToRgba8(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color Tinted(Color c, const Material& m) {
    if (!m) return c;
    return {c.r * m->tint[0], c.g * m->tint[1], c.b * m->tint[2], c.a * m->tint[3]};
}

// The largest rectangle of the picture's aspect inside r, centred.
Rect FitAspect(Rect r, int w, int h) {
    if (w <= 0 || h <= 0 || r.width <= 0 || r.height <= 0) return r;
    float aspect = static_cast<float>(w) / h;
    if (r.width / r.height > aspect) {
        float nw = r.height * aspect;
        return {r.x + (r.width - nw) * 0.5f, r.y, nw, r.height};
    }
    float nh = r.width / aspect;
    return {r.x, r.y + (r.height - nh) * 0.5f, r.width, nh};
}

int TtfAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

// A picture as the quad drawing needs it: its pixels, what is kept for it and, for sprites, where it
// is opaque.
struct Picture {
    PictureTextures* textures;
    ResizedCopies* copies;
    PixelSource pixels;
    const OpacityMap* opacity;  // none: treated as see-through
    bool plain;                 // one colour throughout
    bool shownLastFrame;
};

PixelBlend ToPixelBlend(SDL_BlendMode b) {
    switch (b) {
        case SDL_BLENDMODE_NONE:
            return PixelBlend::Copy;
        case SDL_BLENDMODE_ADD:
            return PixelBlend::Add;
        default:
            return PixelBlend::Blend;
    }
}

uint32_t Argb(Rgba8 c) {
    return static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 |
           static_cast<uint32_t>(c.g) << 8 | c.b;
}

// Surfaces the software path draws into directly: 0xAARRGGBB words, the alpha byte perhaps unused.
bool DirectlyDrawable(const SDL_Surface* s) {
    return s &&
           (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}

// Pictures, labels and resized copies are mostly 16 KB to a few MB and come and go with the screens and
// the pops. Once a mapped block is freed glibc raises its mapping threshold to that block's size and
// serves later ones from its heap, where the holes they leave keep the heap grown. Fixed low (16 KB,
// below most labels and copies), every such block gets its own mapping, given back when freed.
void KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
    static const bool done = mallopt(M_MMAP_THRESHOLD, 16 * 1024) == 1;
    (void)done;
#endif
}

}  // namespace

bool InitHeadlessVideo(std::string& error) {
    // Over any SDL_VIDEODRIVER in the environment: a headless run never opens a display. The hint is
    // read only while video starts; resetting it then leaves no trace for a later window.
    const bool starting = !SDL_WasInit(SDL_INIT_VIDEO);
    if (starting) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!ok) error = std::string("cannot start SDL video: ") + SDL_GetError();
    if (starting) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return ok;
}

// Two ways to draw. With a graphics card, through SDL_Renderer and textures. Otherwise (headless, or a
// window without one) with our own loops straight into the picture shown: SDL's software rasterizer
// needs a texture copy of every picture and, to be fast, more copies per tint, fade and size.
struct SdlRenderer::Impl {
    SDL_Renderer* sdl = nullptr;    // none headless
    SDL_Surface* target = nullptr;  // headless
    SDL_Surface* frame = nullptr;   // a software window whose surface cannot be drawn into directly
    SdlPlatform* platform = nullptr;
    bool ownsVideo = false;
    bool software = true;
    bool linear = false;
    RenderStats stats;  // before the caches: their resized copies count their bytes in it
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<TextCache> texts;
    SpriteTextureCache sprites{stats.copyBytes};
    PixelBlitter blitter;
    PixelTarget picture;           // software: this frame's picture, clipped to the viewport (and camera)
    PixelRect viewport;            // software: the letterbox in the picture
    int originX = 0, originY = 0;  // software: where the letterbox starts
    int seenDeviceResets = 0;
    Vec2 screen{};

    std::vector<Camera*> cameras;
    std::vector<SpriteRenderer*> worldSprites;
    std::vector<CanvasElement> elements;

    ~Impl() {
        DropTextures();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (target) SDL_FreeSurface(target);
        if (frame) SDL_FreeSurface(frame);
        texts.reset();
        fonts.reset();
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void DropTextures() {
        if (texts) texts->Clear();
        sprites.Clear();
    }

    void LoadFonts() {
        fonts = std::make_unique<FontLibrary>(AssetPath("fonts"));
        texts = std::make_unique<TextCache>(*fonts, stats.copyBytes);
    }

    void MakeHeadlessTarget(Vec2 size) {
        int w = std::max(1, static_cast<int>(std::lround(size.x)));
        int h = std::max(1, static_cast<int>(std::lround(size.y)));
        target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!target)
            throw std::runtime_error(std::string("cannot make the off-screen picture: ") + SDL_GetError());
        screen = size;
    }

    void ResizeHeadless(Vec2 size) {
        DropTextures();
        SDL_FreeSurface(target);
        target = nullptr;
        MakeHeadlessTarget(size);
    }

    bool physicsDebug = false;
    int64_t preparedFrame = -1;  // the frame count of the last Prepare
    // `show` false: drawn and flushed but not presented (Prepare).
    void Frame(SceneManager& scenes, Vec2 size, bool show = true);
    void DrawWorld(SceneManager& scenes);
    void DrawCanvases(SceneManager& scenes);
    void DrawPhysicsOutlines(SceneManager& scenes);
    void DrawImage(const Image& img, Rect r, const Affine& m, float alpha);
    void DrawText(const Text& t, Rect r, const Affine& m, float alpha, float canvasScale);
    void DrawSprite(const Sprite& sprite, Rect r, const Affine& m, Color c, float glow, bool nineSlice);
    void DrawPicture(const Picture& pic, Rect local, Rect src, const Affine& m, Rgba8 mod, bool additive);
    void DrawSolid(Rect local, const Affine& m, Color c, bool additive);
    void DrawPictureSoftware(const Picture& pic, PixelRect dest, Rect src, Orientation o, Rgba8 mod,
                             SDL_BlendMode blend);
    SDL_Surface* SoftwareSurface() const;
    bool BeginSoftwareFrame();
    void SetSoftwareClip(const SDL_Rect* r);
    void Sweep();
    void TrimCopies();
    std::vector<CopyUse> copyUses;  // TrimCopies' list, kept for its capacity
};

SDL_Surface* SdlRenderer::Impl::SoftwareSurface() const {
    if (target) return target;
    if (frame) return frame;
    return platform ? SDL_GetWindowSurface(platform->window()) : nullptr;
}

bool SdlRenderer::Impl::BeginSoftwareFrame() {
    SDL_Surface* s = target;
    if (!s && platform) {
        SDL_Surface* window = SDL_GetWindowSurface(platform->window());
        if (!window) return false;
        if (DirectlyDrawable(window)) {
            if (frame) SDL_FreeSurface(frame);
            frame = nullptr;
            s = window;
        } else {
            if (frame && (frame->w != window->w || frame->h != window->h)) {
                SDL_FreeSurface(frame);
                frame = nullptr;
            }
            if (!frame)
                frame = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_ARGB8888);
            s = frame;
        }
    }
    if (!s || SDL_MUSTLOCK(s)) return false;
    picture.pixels = static_cast<uint32_t*>(s->pixels);
    picture.pitch = s->pitch / 4;
    picture.clip = {0, 0, s->w, s->h};
    // The bars around the letterbox, and whatever no camera covers.
    blitter.Fill(picture, picture.clip, 0xFF000000u, PixelBlend::Copy);
    viewport = picture.clip;
    originX = originY = 0;
    if (platform) {
        const Rect lb = platform->Letterbox();
        originX = static_cast<int>(lb.x);
        originY = static_cast<int>(lb.y);
        viewport = Intersect(picture.clip,
                             {originX, originY, static_cast<int>(lb.width), static_cast<int>(lb.height)});
    }
    picture.clip = viewport;
    return true;
}

void SdlRenderer::Impl::SetSoftwareClip(const SDL_Rect* r) {
    picture.clip = r ? Intersect(viewport, {r->x + originX, r->y + originY, r->w, r->h}) : viewport;
}

void SdlRenderer::Impl::Frame(SceneManager& scenes, Vec2 size, bool show) {
    ++stats.frames;
    stats.drawCalls = 0;
    stats.blendedDraws = 0;
    if (platform && platform->RenderDeviceResets() != seenDeviceResets) {
        seenDeviceResets = platform->RenderDeviceResets();
        DropTextures();
    }
    if (target && (std::lround(size.x) != target->w || std::lround(size.y) != target->h))
        ResizeHeadless(size);
    screen = size;

    bool drawing = true;
    if (software) {
        drawing = BeginSoftwareFrame();
    } else {
        SDL_RenderSetViewport(sdl, nullptr);
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);  // the bars around the letterbox, and whatever no camera covers
        if (platform) {
            Rect lb = platform->Letterbox();
            SDL_Rect vp{static_cast<int>(lb.x), static_cast<int>(lb.y), static_cast<int>(lb.width),
                        static_cast<int>(lb.height)};
            SDL_RenderSetViewport(sdl, &vp);
        }
    }
    if (drawing && screen.x >= 1 && screen.y >= 1) {
        DrawWorld(scenes);
        DrawCanvases(scenes);
        if (physicsDebug) DrawPhysicsOutlines(scenes);
    }
    if (software) {
        if (platform && show && drawing) {
            SDL_Window* window = platform->window();
            if (frame) SDL_BlitSurface(frame, nullptr, SDL_GetWindowSurface(window), nullptr);
            SDL_UpdateWindowSurface(window);
        }
    } else {
        // SDL rescales each finger it queues to the viewport set at that moment; the platform maps
        // window fractions to the letterbox itself, so between frames the viewport is the window.
        SDL_RenderSetViewport(sdl, nullptr);
        if (show) {
            SDL_RenderPresent(sdl);
        } else {
            SDL_RenderFlush(sdl);
        }
    }
    if (stats.frames % kSweepEveryFrames == 0) Sweep();
    if (stats.frames % kPoppingKeepFrames == 0)
        texts->EvictPoppingUnusedSince(stats.frames - kPoppingKeepFrames);
    if (stats.copyBytes > kCopyBudgetBytes) TrimCopies();
    stats.spriteTextures = sprites.size();
    stats.cachedTexts = texts->size();
}

void SdlRenderer::Impl::DrawPhysicsOutlines(SceneManager& scenes) {
    Scene& s = scenes.active();
    const PhysicsWorld* world = s.GetSystem<PhysicsWorld>();
    if (!world) return;
    Camera* cam = s.FindObjectOfType<Camera>();
    Canvas* canvas = s.FindObjectOfType<Canvas>();
    if (software) {
        SetSoftwareClip(nullptr);
    } else {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    }
    for (const PhysicsDebugShape& shape : world->DebugShapes()) {
        Affine m;
        if (shape.onCanvas && canvas) {
            m = canvas->CanvasToScreen(screen.x, screen.y);
        } else if (cam) {
            m = cam->WorldToScreen(screen);
        } else {
            continue;
        }
        Rgba8 colour{255, 80, 200, 255};
        if (shape.trigger) {
            colour = {255, 220, 60, 255};
        } else if (shape.bodyType == RigidbodyType2D::Static) {
            colour = {80, 255, 120, 255};
        }
        std::vector<SDL_FPoint> pts;
        for (Vec2 p : shape.points) {
            Vec2 q = m.Apply(p);
            pts.push_back({q.x, q.y});
        }
        if (shape.closed && !pts.empty()) pts.push_back(pts.front());
        if (pts.size() < 2) continue;
        if (software) {
            const Vec2 at{static_cast<float>(originX), static_cast<float>(originY)};
            for (size_t i = 1; i < pts.size(); ++i)
                blitter.Line(picture, Vec2{pts[i - 1].x, pts[i - 1].y} + at, Vec2{pts[i].x, pts[i].y} + at,
                             Argb(colour));
        } else {
            SDL_SetRenderDrawColor(sdl, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderDrawLinesF(sdl, pts.data(), static_cast<int>(pts.size()));
        }
    }
}

void SdlRenderer::Impl::TrimCopies() {
    // Down to three quarters of the budget so that trimming is not done every frame.
    copyUses.clear();
    sprites.ListCopies(copyUses);
    texts->ListCopies(copyUses);
    std::sort(copyUses.begin(), copyUses.end());
    int64_t cut = std::numeric_limits<int64_t>::min();
    size_t left = stats.copyBytes;
    for (const CopyUse& c : copyUses) {
        if (left <= kCopyBudgetBytes / 4 * 3 || c.lastDrawnFrame >= stats.frames) break;
        left -= c.bytes;
        cut = c.lastDrawnFrame + 1;
    }
    sprites.ReleaseCopiesUnusedSince(cut);
    texts->ReleaseCopiesUnusedSince(cut);
}

void SdlRenderer::Impl::Sweep() {
    sprites.ReleaseExpired();
    sprites.DropUnusedSince(stats.frames - kTextKeepFrames);
    sprites.ReleaseCopiesUnusedSince(stats.frames - kCopyKeepFrames);
    texts->EvictUnusedSince(stats.frames - kTextKeepFrames);
    texts->ReleaseCopiesUnusedSince(stats.frames - kCopyKeepFrames);
}

void SdlRenderer::Impl::DrawWorld(SceneManager& scenes) {
    cameras.clear();
    scenes.ForEachScene([&](Scene& s) {
        for (auto& o : s.objects())
            if (!o->IsDestroyed() && o->activeInHierarchy())
                if (Camera* c = o->GetComponent<Camera>(); c && c->enabled) cameras.push_back(c);
    });
    if (cameras.empty()) return;

    // Hierarchy order: each root, then its subtree depth-first, as an editor lists them.
    worldSprites.clear();
    std::vector<GameObject*> stack;
    scenes.ForEachScene([&](Scene& s) {
        for (auto& root : s.objects()) {
            if (root->IsDestroyed() || root->parent() || !root->activeSelf()) continue;
            stack.assign(1, root.get());
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                for (auto& c : o->components())
                    if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get()); sr && sr->enabled)
                        worldSprites.push_back(sr);
                const auto& kids = o->transform().children();
                for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                    GameObject& k = (*it)->gameObject();
                    if (k.activeSelf() && !k.IsDestroyed()) stack.push_back(&k);
                }
            }
        }
    });
    std::stable_sort(worldSprites.begin(), worldSprites.end(),
                     [](SpriteRenderer* a, SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });

    for (Camera* cam : cameras) {
        const Rect v = cam->viewport;
        SDL_Rect px{static_cast<int>(std::lround(v.x * screen.x)),
                    static_cast<int>(std::lround((1 - v.y - v.height) * screen.y)),
                    static_cast<int>(std::lround(v.width * screen.x)),
                    static_cast<int>(std::lround(v.height * screen.y))};
        if (px.w <= 0 || px.h <= 0) continue;
        if (cam->clear) {
            Rgba8 bg = ToRgba8(cam->background);
            bg.a = 255;
            if (software) {
                blitter.Fill(picture, {px.x + originX, px.y + originY, px.w, px.h}, Argb(bg),
                             PixelBlend::Copy);
            } else {
                SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(sdl, bg.r, bg.g, bg.b, 255);
                SDL_RenderFillRect(sdl, &px);
            }
            ++stats.drawCalls;
        }
        const bool full = px.x <= 0 && px.y <= 0 && px.w >= screen.x && px.h >= screen.y;
        if (!full) {
            if (software) {
                SetSoftwareClip(&px);
            } else {
                SDL_RenderSetClipRect(sdl, &px);
            }
        }
        const Affine view = cam->WorldToScreen(screen);
        for (SpriteRenderer* sr : worldSprites) {
            Rect local{-sr->size.x * 0.5f, -sr->size.y * 0.5f, sr->size.x, sr->size.y};
            Affine m = view * sr->transform().WorldMatrix();
            Color c = Tinted(sr->color, sr->material);
            float glow = sr->material ? sr->material->glow : 0.f;
            if (sr->sprite) {
                DrawSprite(sr->sprite, local, m, c, glow, false);
            } else {
                DrawSolid(local, m, c, false);
                if (glow > 0) DrawSolid(local, m, {c.r, c.g, c.b, c.a * glow}, true);
            }
        }
        if (!full) {
            if (software) {
                SetSoftwareClip(nullptr);
            } else {
                SDL_RenderSetClipRect(sdl, nullptr);
            }
        }
    }
}

void SdlRenderer::Impl::DrawCanvases(SceneManager& scenes) {
    for (Canvas* canvas : CanvasesInDrawOrder(scenes)) {
        const Affine toScreen = canvas->CanvasToScreen(screen.x, screen.y);
        const float canvasScale = canvas->ScaleFactor(screen.x, screen.y);
        elements.clear();
        CollectCanvasElements(*canvas, elements);
        for (const CanvasElement& el : elements) {
            GameObject& go = el.graphic->gameObject();
            const RectTransform* rt = go.rectTransform();
            if (!rt || el.alpha <= 0) continue;
            const Affine m = toScreen * go.transform().WorldMatrix();
            if (auto* img = dynamic_cast<const Image*>(el.graphic)) {
                DrawImage(*img, rt->LocalRect(), m, el.alpha);
            } else if (auto* txt = dynamic_cast<const Text*>(el.graphic)) {
                DrawText(*txt, rt->LocalRect(), m, el.alpha, canvasScale);
            }
        }
    }
}

void SdlRenderer::Impl::DrawImage(const Image& img, Rect r, const Affine& m, float alpha) {
    Color c = Tinted(img.color, img.material);
    c.a *= alpha;
    if (c.a * 255 < 0.5f) return;
    const float glow = img.material ? img.material->glow : 0.f;
    if (!img.sprite) {
        DrawSolid(r, m, c, false);
        if (glow > 0) DrawSolid(r, m, {c.r, c.g, c.b, c.a * glow}, true);
        return;
    }
    if (img.preserveAspect) r = FitAspect(r, img.sprite->width, img.sprite->height);
    DrawSprite(img.sprite, r, m, c, glow, true);
}

void SdlRenderer::Impl::DrawSprite(const Sprite& sprite, Rect r, const Affine& m, Color c, float glow,
                                   bool nineSlice) {
    if (sprite->width <= 0 || sprite->height <= 0 ||
        sprite->pixels.size() < static_cast<size_t>(sprite->width) * sprite->height)
        return;
    SpriteTextureCache::Entry& e = sprites.Get(sprite, stats.frames);
    const Picture pic{
        &e.textures, &e.copies, {sprite->pixels.data(), sprite->width, sprite->height, sprite->width},
        &e.opacity,  e.plain,   e.shownBefore == stats.frames - 1};
    std::array<SlicePiece, 9> pieces;
    int n = 1;
    if (nineSlice && HasBorder(sprite->border)) {
        // One picture pixel is one canvas unit at the border.
        n = NineSlice(r, sprite->width, sprite->height, sprite->border, 1.f, pieces);
    } else {
        pieces[0] = {r, {0, 0, static_cast<float>(sprite->width), static_cast<float>(sprite->height)}};
    }
    const Rgba8 mod = ToRgba8(c);
    for (int i = 0; i < n; ++i) DrawPicture(pic, pieces[i].local, pieces[i].source, m, mod, false);
    if (glow > 0) {
        const Rgba8 glowMod = ToRgba8({c.r, c.g, c.b, c.a * glow});
        for (int i = 0; i < n; ++i) DrawPicture(pic, pieces[i].local, pieces[i].source, m, glowMod, true);
    }
}

void SdlRenderer::Impl::DrawText(const Text& t, Rect r, const Affine& m, float alpha, float canvasScale) {
    if (t.text.empty() || t.fontSize <= 0) return;
    Color c = t.color;
    c.a *= alpha;
    if (c.a * 255 < 0.5f) return;
    const float elementScale = canvasScale > 0 ? m.ScaleFactors().y / canvasScale : 1.f;
    TextKey key;
    key.text = t.text;
    key.face = FaceForText(t.text);
    key.pixels = TextRenderPixels(t.fontSize, canvasScale, elementScale);
    key.align = TtfAlign(t.align);
    if (t.outline > 0) {
        key.outline = std::max(1, static_cast<int>(std::lround(t.outline * key.pixels / t.fontSize)));
        key.fill = Rgb(c);
        key.outlineColor = static_cast<uint32_t>(ToByte(t.outlineColor.a)) << 24 | Rgb(t.outlineColor);
    }
    TextCache::Entry* e = texts->Get(key, stats.frames, stats);
    if (!e) return;
    e->popping = key.pixels != TextRenderPixels(t.fontSize, canvasScale, 1);
    SDL_Surface* s = e->surface;
    const float unitsPerPixel = t.fontSize / key.pixels;
    const float w = s->w * unitsPerPixel, h = s->h * unitsPerPixel;
    float x = r.x + (r.width - w) * 0.5f;
    if (t.align == TextAlign::Left) x = r.x;
    if (t.align == TextAlign::Right) x = r.x + r.width - w;
    const Rect local{x, r.y + (r.height - h) * 0.5f, w, h};
    const Rgba8 mod = key.outline > 0 ? Rgba8{255, 255, 255, ToByte(c.a)} : ToRgba8(c);
    // A label counts as on the screen before even when new: a new one is most often a step of a pop or
    // a count, so a resized copy of it waits until its size holds.
    const bool shownLastFrame = true;
    const Picture pic{
        &e->textures, &e->copies, {static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4},
        nullptr,      false,      shownLastFrame};
    DrawPicture(pic, local, {0, 0, static_cast<float>(s->w), static_cast<float>(s->h)}, m, mod, false);
}

void SdlRenderer::Impl::DrawPicture(const Picture& pic, Rect local, Rect src, const Affine& m, Rgba8 mod,
                                    bool additive) {
    if (mod.a == 0 || local.width <= 0 || local.height <= 0) return;
    // Corners clockwise from the picture's top-left (the frame's top is its largest y).
    const Vec2 p[4] = {m.Apply({local.x, local.y + local.height}),
                       m.Apply({local.x + local.width, local.y + local.height}),
                       m.Apply({local.x + local.width, local.y}), m.Apply({local.x, local.y})};
    float x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    if (x1 <= 0 || y1 <= 0 || x0 >= screen.x || y0 >= screen.y) return;

    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (additive) {
        blend = SDL_BLENDMODE_ADD;
    } else if (mod.a == 255 && pic.opacity && pic.opacity->Opaque(src)) {
        blend = SDL_BLENDMODE_NONE;
    }

    if (auto o = AxisOrientation(m)) {
        const PixelSource& px = pic.pixels;
        const Rect os = OrientRect(src, px.width, px.height, *o);
        SDL_Rect s{static_cast<int>(std::lround(os.x)), static_cast<int>(std::lround(os.y)),
                   static_cast<int>(std::lround(os.width)), static_cast<int>(std::lround(os.height))};
        // Rounding both edges keeps neighbouring slices seamless and a picture drawn at its own size
        // unscaled.
        const long dx = std::lround(x0), dy = std::lround(y0);
        SDL_Rect d{static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(std::lround(x1) - dx),
                   static_cast<int>(std::lround(y1) - dy)};
        if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) return;
        if (software) {
            DrawPictureSoftware(pic, {d.x + originX, d.y + originY, d.w, d.h}, src, *o, mod, blend);
        } else {
            SDL_Texture* tex = pic.textures->Get(sdl, *o, px, linear, stats);
            if (!tex) return;
            SDL_SetTextureBlendMode(tex, blend);
            SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(tex, mod.a);
            SDL_RenderCopy(sdl, tex, &s, &d);
        }
    } else if (software) {
        const PixelPiece piece{
            pic.pixels.pixels,
            pic.pixels.pitch,
            {static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
             static_cast<int>(std::lround(src.width)), static_cast<int>(std::lround(src.height))}};
        if (piece.rect.Empty()) return;
        const Vec2 at{static_cast<float>(originX), static_cast<float>(originY)};
        const Vec2 q[4] = {p[0] + at, p[1] + at, p[2] + at, p[3] + at};
        blitter.BlitQuad(picture, q, &piece, {mod.r, mod.g, mod.b, mod.a}, ToPixelBlend(blend));
    } else {
        SDL_Texture* tex = pic.textures->Get(sdl, {}, pic.pixels, linear, stats);
        if (!tex) return;
        const float iw = 1.f / pic.pixels.width, ih = 1.f / pic.pixels.height;
        const float u0 = src.x * iw, u1 = (src.x + src.width) * iw;
        const float v0 = src.y * ih, v1 = (src.y + src.height) * ih;
        const SDL_Color col{mod.r, mod.g, mod.b, mod.a};
        const SDL_Vertex v[4] = {{{p[0].x, p[0].y}, col, {u0, v0}},
                                 {{p[1].x, p[1].y}, col, {u1, v0}},
                                 {{p[2].x, p[2].y}, col, {u1, v1}},
                                 {{p[3].x, p[3].y}, col, {u0, v1}}};
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        // The vertex colour does the tinting here; the texture's own modulation stays neutral.
        SDL_SetTextureBlendMode(tex, blend);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_RenderGeometry(sdl, tex, v, 4, kIndices, 6);
    }
    ++stats.drawCalls;
    if (blend != SDL_BLENDMODE_NONE) ++stats.blendedDraws;
}

// `dest` in the picture drawn into; `src` in the picture's own pixels.
void SdlRenderer::Impl::DrawPictureSoftware(const Picture& pic, PixelRect dest, Rect src, Orientation o,
                                            Rgba8 mod, SDL_BlendMode blend) {
    const PixelSource& px = pic.pixels;
    PixelPiece piece{px.pixels,
                     px.pitch,
                     {static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                      static_cast<int>(std::lround(src.width)), static_cast<int>(std::lround(src.height))}};
    const int tw = o.swap ? piece.rect.h : piece.rect.w, th = o.swap ? piece.rect.w : piece.rect.h;
    const Modulation m{mod.r, mod.g, mod.b, mod.a};
    if (dest.w != tw || dest.h != th) {
        if (pic.plain) {
            // One colour at any size: its first pixel stretched, no copy needed.
            piece.rect = {0, 0, 1, 1};
        } else {
            // The copy is unturned: the turn is done while drawing it.
            const ResizeKey key{piece.rect, o.swap ? dest.h : dest.w, o.swap ? dest.w : dest.h};
            if (const uint32_t* copy = pic.copies->Get(key, px, stats.frames, pic.shownLastFrame))
                piece = {copy, key.width, {0, 0, key.width, key.height}};
        }
    }
    blitter.Blit(picture, dest, piece, o, m, ToPixelBlend(blend));
}

void SdlRenderer::Impl::DrawSolid(Rect local, const Affine& m, Color c, bool additive) {
    const Rgba8 col = ToRgba8(c);
    if (col.a == 0 || local.width <= 0 || local.height <= 0) return;
    const Vec2 p[4] = {m.Apply({local.x, local.y + local.height}),
                       m.Apply({local.x + local.width, local.y + local.height}),
                       m.Apply({local.x + local.width, local.y}), m.Apply({local.x, local.y})};
    float x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    if (x1 <= 0 || y1 <= 0 || x0 >= screen.x || y0 >= screen.y) return;
    const SDL_BlendMode blend =
        additive ? SDL_BLENDMODE_ADD : (col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!software) SDL_SetRenderDrawBlendMode(sdl, blend);
    if (AxisOrientation(m)) {
        const long dx = std::lround(x0), dy = std::lround(y0);
        SDL_Rect d{static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(std::lround(x1) - dx),
                   static_cast<int>(std::lround(y1) - dy)};
        if (d.w <= 0 || d.h <= 0) return;
        if (software) {
            blitter.Fill(picture, {d.x + originX, d.y + originY, d.w, d.h}, Argb(col), ToPixelBlend(blend));
        } else {
            SDL_SetRenderDrawColor(sdl, col.r, col.g, col.b, col.a);
            SDL_RenderFillRect(sdl, &d);
        }
    } else if (software) {
        const Vec2 at{static_cast<float>(originX), static_cast<float>(originY)};
        const Vec2 q[4] = {p[0] + at, p[1] + at, p[2] + at, p[3] + at};
        blitter.BlitQuad(picture, q, nullptr, {col.r, col.g, col.b, col.a}, ToPixelBlend(blend));
    } else {
        const SDL_Color sc{col.r, col.g, col.b, col.a};
        const SDL_Vertex v[4] = {{{p[0].x, p[0].y}, sc, {0, 0}},
                                 {{p[1].x, p[1].y}, sc, {0, 0}},
                                 {{p[2].x, p[2].y}, sc, {0, 0}},
                                 {{p[3].x, p[3].y}, sc, {0, 0}}};
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(sdl, nullptr, v, 4, kIndices, 6);
    }
    ++stats.drawCalls;
    if (blend != SDL_BLENDMODE_NONE) ++stats.blendedDraws;
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::CreateHeadless(Vec2 size) {
    KeepLargeBlocksMapped();
    auto impl = std::make_unique<Impl>();
    std::string error;
    if (!InitHeadlessVideo(error)) throw std::runtime_error(error);
    impl->ownsVideo = true;
    impl->MakeHeadlessTarget(size);
    impl->LoadFonts();
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));  // NOLINT: private constructor
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SdlPlatform& platform) {
    KeepLargeBlocksMapped();
    auto impl = std::make_unique<Impl>();
    impl->platform = &platform;
    impl->seenDeviceResets = platform.RenderDeviceResets();
    impl->sdl = SDL_CreateRenderer(platform.window(), -1, SDL_RENDERER_ACCELERATED);
    if (!impl->sdl) impl->sdl = SDL_CreateRenderer(platform.window(), -1, SDL_RENDERER_SOFTWARE);
    if (!impl->sdl) throw std::runtime_error(std::string("cannot draw into the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->sdl, &info);
    impl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A graphics card filters for free; in software, pictures held at a size get resized copies instead.
    impl->linear = !impl->software;
    impl->LoadFonts();
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));  // NOLINT: private constructor
}

void SdlRenderer::RenderFrame(SceneManager& scenes, Vec2 screenSize) {
    impl_->physicsDebug = physicsDebug;
    impl_->Frame(scenes, screenSize);
}

void SdlRenderer::Prepare(SceneManager& scenes, Vec2 screenSize) {
    impl_->physicsDebug = false;
    impl_->Frame(scenes, screenSize, false);
    impl_->preparedFrame = impl_->stats.frames;
}

bool SdlRenderer::SavePng(const std::string& path, std::string& error) {
    if (!impl_->target) {
        error = "screenshots are taken by the headless renderer (--headless)";
        return false;
    }
    if (impl_->stats.frames == 0) {
        error = "no frame has been drawn yet";
        return false;
    }
    // The picture is opaque; RGB keeps the file small and its readers simple.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(impl_->target, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) {
        error = std::string("cannot convert the frame: ") + SDL_GetError();
        return false;
    }
    const bool ok = WritePngFile(rgb, path, error);
    SDL_FreeSurface(rgb);
    return ok;
}

void SdlRenderer::ReleaseUnused() {
    impl_->sprites.ReleaseExpired();
    // Labels drawn ahead for a scene about to be switched in are kept with those of the last frame.
    const int64_t since =
        impl_->preparedFrame >= 0 ? std::min(impl_->preparedFrame, impl_->stats.frames) : impl_->stats.frames;
    impl_->preparedFrame = -1;
    impl_->texts->EvictUnusedSince(since);
    impl_->stats.spriteTextures = impl_->sprites.size();
    impl_->stats.cachedTexts = impl_->texts->size();
}

uint32_t SdlRenderer::PixelAt(int x, int y) const {
    if (!impl_->software) return 0;
    SDL_Surface* t = impl_->SoftwareSurface();
    if (!t || t->format->BytesPerPixel != 4 || x < 0 || y < 0 || x >= t->w || y >= t->h) return 0;
    const Uint32 raw = static_cast<const Uint32*>(t->pixels)[static_cast<size_t>(y) * (t->pitch / 4) + x];
    if (t->format->format == SDL_PIXELFORMAT_ARGB8888) return raw;
    Uint8 r, g, b, a;
    SDL_GetRGBA(raw, t->format, &r, &g, &b, &a);
    return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
}

const RenderStats& SdlRenderer::stats() const { return impl_->stats; }

bool SdlRenderer::Software() const { return impl_->software; }

}  // namespace engine
