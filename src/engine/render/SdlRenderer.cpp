#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/AllocatorSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GpuTarget.h"
#include "engine/render/GraphicsCard.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Orientation.h"
#include "engine/render/PngFile.h"
#include "engine/render/ScreenQuad.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Labels and pictures not drawn for this many frames are let go even without a scene change.
constexpr int64_t kTextKeepFrames = 90;  // and pictures' textures
constexpr int64_t kSweepEveryFrames = 30;
// Labels rendered for a popping element (a countdown's digits, the title's letters through their sizes)
// go once a frame has passed without them: each is up to several hundred kilobytes, a pop passes
// through a size in a frame or two, and the title's letters pop in turn, so keeping them longer held
// megabytes of sizes never drawn again.
constexpr int64_t kPoppingKeepFrames = 1;
// Resized copies not drawn for a second are let go. Beyond this many bytes of them, the least
// recently drawn go first, down to three quarters of it; those drawn in the frame just drawn stay.
constexpr int64_t kCopyKeepFrames = 30;
constexpr size_t kCopyBudgetBytes = size_t{4} << 20;

uint32_t Rgb(Color c) {
    return static_cast<uint32_t>(ToByte(c.r)) << 16 | static_cast<uint32_t>(ToByte(c.g)) << 8 | ToByte(c.b);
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

// The renderer's jobs: what a frame shows is gathered (DrawList), then drawn into its target, the
// graphics card's (GpuTarget) or our own pixel loops' (SoftwareTarget), with what is kept per picture
// and label between frames.
struct SdlRenderer::Impl {
    SdlPlatform* platform = nullptr;
    bool ownsVideo = false;
    RenderStats stats;  // before the caches: their resized copies count their bytes in it
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<TextCache> texts;
    SpriteTextureCache sprites{stats.copyBytes};
    std::unique_ptr<DrawTarget> target;
    SoftwareTarget* software = nullptr;  // the target, when it is our own loops'
    // The frame's list is gathered into the one that does not hold what was last shown.
    DrawList lists[2];
    const DrawList* presented = nullptr;  // what the window shows; none: unknown
    PixelRect presentedLetterbox;
    int presentedRedraws = 0;
    bool skipUnchanged = false;
    int seenDeviceResets = 0;
    Vec2 screen{};
    std::vector<Vec2> outline;      // DrawPhysicsOutlines' points, kept for their room
    std::vector<CopyUse> copyUses;  // TrimCopies' list, kept for its capacity

    ~Impl() {
        // Textures go before the renderer that made them.
        DropTextures();
        target.reset();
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

    void UseSoftware(std::unique_ptr<SoftwareTarget> t) {
        software = t.get();
        target = std::move(t);
    }

    bool physicsDebug = false;
    int64_t preparedFrame = -1;  // the frame count of the last Prepare
    // `show` false: drawn and flushed but not presented (Prepare).
    void Frame(SceneManager& scenes, Vec2 size, bool show = true);
    // Whether the target still holds and shows the last frame shown, at `letterbox`.
    bool StillShown(const PixelRect& letterbox) const;
    void DrawWorld(const DrawList& list);
    void DrawCanvases(const DrawList& list);
    void DrawPhysicsOutlines(SceneManager& scenes);
    void DrawImage(const CanvasItem& img);
    void DrawText(const CanvasItem& t);
    void DrawSprite(const Sprite& sprite, Rect r, const Affine& m, Color c, float glow, bool nineSlice);
    void DrawPicture(const Picture& pic, Rect local, Rect src, const Affine& m, Rgba8 mod, bool additive);
    void DrawSolid(Rect local, const Affine& m, Color c, bool additive);
    void Counted(bool drawn, PixelBlend blend);
    void Sweep();
    void TrimCopies();
};

bool SdlRenderer::Impl::StillShown(const PixelRect& letterbox) const {
    if (!presented) return false;
    const PixelRect& was = presentedLetterbox;
    if (was.x != letterbox.x || was.y != letterbox.y || was.w != letterbox.w || was.h != letterbox.h)
        return false;
    return !platform || (platform->WindowRedraws() == presentedRedraws &&
                         platform->RenderDeviceResets() == seenDeviceResets);
}

void SdlRenderer::Impl::Frame(SceneManager& scenes, Vec2 size, bool show) {
    PixelRect letterbox;
    if (platform) {
        const Rect lb = platform->Letterbox();
        letterbox = {static_cast<int>(lb.x), static_cast<int>(lb.y), static_cast<int>(lb.width),
                     static_cast<int>(lb.height)};
    }
    // Pixels are let go by frames asked for: a still screen, whose frames are left out, needs none.
    sprites.LetGoUnreadPixels();
    // What the frame shows, gathered first: a frame that would show what the last one shown did is
    // left out when asked, before anything is drawn over that one.
    DrawList& list = presented == &lists[0] ? lists[1] : lists[0];
    const bool visible = size.x >= 1 && size.y >= 1;
    if (visible) list.Gather(scenes, size);
    const bool held = show && skipUnchanged && !physicsDebug && visible && StillShown(letterbox);
    const bool same = held && list.SameAs(*presented);
    if (same && !target->Settling()) {
        ++stats.skippedFrames;
        return;
    }
    // Drawn again in part: where images changed, and where pictures still wait for their resized copy.
    PartAreas changed;
    bool part = false;
    if (same) {
        changed.Add(target->SettlingAreas());
        part = true;
    } else if (held && list.ChangedAreas(*presented, changed)) {
        if (target->Settling()) changed.Add(target->SettlingAreas());
        part = true;
    }

    ++stats.frames;
    stats.drawCalls = 0;
    stats.blendedDraws = 0;
    if (platform && platform->RenderDeviceResets() != seenDeviceResets) {
        seenDeviceResets = platform->RenderDeviceResets();
        DropTextures();
    }
    if (software && software->OffScreen() &&
        (std::lround(size.x) != software->OffScreen()->w ||
         std::lround(size.y) != software->OffScreen()->h)) {
        DropTextures();
        software->Resize(size);
    }
    screen = size;

    const PixelRect* lb = platform ? &letterbox : nullptr;
    const bool drawnInPart = part && target->BeginPart(stats.frames, lb, changed);
    if (drawnInPart) {
        ++stats.partialFrames;
        stats.partPixels = 0;
        for (const PixelRect& r : changed) stats.partPixels += static_cast<int64_t>(r.w) * r.h;
    }
    const bool drawing = drawnInPart || target->Begin(stats.frames, lb, show);
    if (drawing && visible && drawnInPart) {
        for (size_t i = 0; i < changed.size(); ++i) {
            target->SelectPart(i);
            DrawWorld(list);
            DrawCanvases(list);
        }
    } else if (drawing && visible) {
        DrawWorld(list);
        DrawCanvases(list);
        if (physicsDebug) DrawPhysicsOutlines(scenes);
    }
    target->End(show, drawing);
    // A frame drawn unseen (Prepare) has drawn over the picture shown: the next one is drawn whole.
    if (!show) presented = nullptr;
    if (show) {
        // Only a frame drawn and shown stands for what the window shows.
        presented = drawing && visible ? &list : nullptr;
        presentedLetterbox = letterbox;
        if (platform) presentedRedraws = platform->WindowRedraws();
    }
    if (stats.frames % kSweepEveryFrames == 0) Sweep();
    if (stats.frames % kPoppingKeepFrames == 0)
        texts->EvictPoppingUnusedSince(stats.frames - kPoppingKeepFrames);
    if (stats.copyBytes > kCopyBudgetBytes) TrimCopies();
    stats.spriteTextures = sprites.size();
    stats.cachedTexts = texts->size();
    stats.textBytes = texts->PixelBytes();
}

void SdlRenderer::Impl::DrawPhysicsOutlines(SceneManager& scenes) {
    Scene& s = scenes.active();
    const PhysicsWorld* world = s.GetSystem<PhysicsWorld>();
    if (!world) return;
    Camera* cam = s.FindObjectOfType<Camera>();
    Canvas* canvas = s.FindObjectOfType<Canvas>();
    target->SetClip(nullptr);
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
        outline.clear();
        for (Vec2 p : shape.points) outline.push_back(m.Apply(p));
        if (shape.closed && !outline.empty()) outline.push_back(outline.front());
        if (outline.size() < 2) continue;
        target->Lines(outline, colour);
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

void SdlRenderer::Impl::DrawWorld(const DrawList& list) {
    for (const CameraView& cam : list.cameras()) {
        if (cam.clear) {
            target->Fill(cam.viewport, cam.background, PixelBlend::Copy);
            ++stats.drawCalls;
        }
        const bool full = cam.Full(screen);
        if (!full) target->SetClip(&cam.viewport);
        for (const WorldSprite& ws : list.worldSprites()) {
            const Rect local{-ws.size.x * 0.5f, -ws.size.y * 0.5f, ws.size.x, ws.size.y};
            const Affine m = cam.view * ws.world;
            const Color c = ws.color;
            if (*ws.sprite) {
                DrawSprite(*ws.sprite, local, m, c, ws.glow, false);
            } else {
                DrawSolid(local, m, c, false);
                if (ws.glow > 0) DrawSolid(local, m, {c.r, c.g, c.b, c.a * ws.glow}, true);
            }
        }
        if (!full) target->SetClip(nullptr);
    }
}

void SdlRenderer::Impl::DrawCanvases(const DrawList& list) {
    const CanvasItem* items = list.canvasItems();
    // An image's sprite is read from its component, long out of the cache by now: fetched a few ahead.
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < list.canvasItemCount(); ++i) {
        if (i + kAhead < list.canvasItemCount() && items[i + kAhead].sprite)
            __builtin_prefetch(items[i + kAhead].sprite);
        if (items[i].isText) {
            DrawText(items[i]);
        } else {
            DrawImage(items[i]);
        }
    }
}

void SdlRenderer::Impl::DrawImage(const CanvasItem& img) {
    const Color c = img.color;
    Rect r = img.local;
    if (!img.sprite) {
        DrawSolid(r, img.toScreen, c, false);
        if (img.glow > 0) DrawSolid(r, img.toScreen, {c.r, c.g, c.b, c.a * img.glow}, true);
        return;
    }
    const Sprite& sprite = *img.sprite;
    if (img.preserveAspect) r = FitAspect(r, sprite->width, sprite->height);
    DrawSprite(sprite, r, img.toScreen, c, img.glow, true);
}

void SdlRenderer::Impl::DrawSprite(const Sprite& sprite, Rect r, const Affine& m, Color c, float glow,
                                   bool nineSlice) {
    if (sprite->width <= 0 || sprite->height <= 0) return;
    SpriteTextureCache::Entry& e = sprites.Get(sprite, stats.frames);
    const Picture pic{&e.textures,    &e.copies,  &e,      sprite->width,
                      sprite->height, &e.opacity, e.plain, e.shownBefore == stats.frames - 1,
                      &e.spans};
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

void SdlRenderer::Impl::DrawText(const CanvasItem& t) {
    const Color c = t.color;
    const Rect r = t.local;
    const Affine& m = t.toScreen;
    // A label scaled to nothing (one about to pop in) or wholly faded out shows no pixel: it is not
    // rendered either, which would be at its full size for a scale of zero.
    const Vec2 scales = m.ScaleFactors();
    if (ToByte(c.a) == 0 || scales.x == 0 || scales.y == 0) return;
    const float canvasScale = t.canvasScale;
    const float elementScale = canvasScale > 0 ? scales.y / canvasScale : 1.f;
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
    const bool popping = key.pixels != TextRenderPixels(t.fontSize, canvasScale, 1);
    TextCache::Entry* e = texts->Get(key, stats.frames, stats, popping);
    if (!e) return;
    e->popping = popping;
    const PixelSource px = e->Pixels();
    const float unitsPerPixel = t.fontSize / key.pixels;
    const float w = px.width * unitsPerPixel, h = px.height * unitsPerPixel;
    float x = r.x + (r.width - w) * 0.5f;
    if (t.align == TextAlign::Left) x = r.x;
    if (t.align == TextAlign::Right) x = r.x + r.width - w;
    const Rect local{x, r.y + (r.height - h) * 0.5f, w, h};
    const Rgba8 mod = key.outline > 0 ? Rgba8{255, 255, 255, ToByte(c.a)} : ToRgba8(c);
    // A label counts as on the screen before even when new: a new one is most often a step of a pop or
    // a count, so a resized copy of it waits until its size holds.
    const bool shownLastFrame = true;
    FixedPixels pixels(px);
    const Picture pic{&e->textures, &e->copies, &pixels,        px.width, px.height,
                      nullptr,      false,      shownLastFrame, &e->spans};
    DrawPicture(pic, local, {0, 0, static_cast<float>(px.width), static_cast<float>(px.height)}, m, mod,
                false);
}

void SdlRenderer::Impl::Counted(bool drawn, PixelBlend blend) {
    if (!drawn) return;
    ++stats.drawCalls;
    if (blend != PixelBlend::Copy) ++stats.blendedDraws;
}

void SdlRenderer::Impl::DrawPicture(const Picture& pic, Rect local, Rect src, const Affine& m, Rgba8 mod,
                                    bool additive) {
    if (mod.a == 0 || local.width <= 0 || local.height <= 0) return;
    const ScreenQuad q = ToScreen(local, m);
    if (q.OffScreen(screen)) return;

    PixelBlend blend = PixelBlend::Blend;
    if (additive) {
        blend = PixelBlend::Add;
    } else if (mod.a == 255 && pic.opacity && pic.opacity->Opaque(src)) {
        blend = PixelBlend::Copy;
    }

    if (auto o = AxisOrientation(m)) {
        const Rect os = OrientRect(src, pic.width, pic.height, *o);
        const PixelRect d = q.Pixels();
        if (d.w <= 0 || d.h <= 0 || std::lround(os.width) <= 0 || std::lround(os.height) <= 0) return;
        Counted(target->Blit(pic, d, src, *o, mod, blend), blend);
    } else {
        Counted(target->BlitQuad(pic, q.corners, src, mod, blend), blend);
    }
}

void SdlRenderer::Impl::DrawSolid(Rect local, const Affine& m, Color c, bool additive) {
    const Rgba8 col = ToRgba8(c);
    if (col.a == 0 || local.width <= 0 || local.height <= 0) return;
    const ScreenQuad q = ToScreen(local, m);
    if (q.OffScreen(screen)) return;
    const PixelBlend blend =
        additive ? PixelBlend::Add : (col.a == 255 ? PixelBlend::Copy : PixelBlend::Blend);
    if (AxisOrientation(m)) {
        const PixelRect d = q.Pixels();
        if (d.w <= 0 || d.h <= 0) return;
        Counted(target->Fill(d, col, blend), blend);
    } else {
        Counted(target->FillQuad(q.corners, col, blend), blend);
    }
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::CreateHeadless(Vec2 size) {
    TuneAllocator();
    auto impl = std::make_unique<Impl>();
    std::string error;
    if (!InitHeadlessVideo(error)) throw std::runtime_error(error);
    impl->ownsVideo = true;
    impl->UseSoftware(std::make_unique<SoftwareTarget>(size));
    impl->screen = size;
    impl->LoadFonts();
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));  // NOLINT: private constructor
}

namespace {

// The SDL renderer a window is drawn with on a graphics card; none when the window is better drawn by
// our own loops (or, with `Gpu` forced, when SDL has no accelerated renderer: that throws).
SDL_Renderer* GraphicsCardRenderer(SDL_Window* window, WindowDrawing drawing) {
    if (drawing == WindowDrawing::Software) return nullptr;
#if !defined(__EMSCRIPTEN__)
    // Starting an OpenGL driver only to learn it runs on the processor costs tens of megabytes.
    if (drawing == WindowDrawing::Auto && !MayHaveGraphicsDevice()) return nullptr;
#endif
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl) {
        if (drawing == WindowDrawing::Gpu)
            throw std::runtime_error(std::string("no accelerated renderer for the window: ") +
                                     SDL_GetError());
        return nullptr;
    }
    if (drawing == WindowDrawing::Gpu) return sdl;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
#if !defined(__EMSCRIPTEN__)
    // The browser's WebGL is kept whatever draws it.
    software = software || IsSoftwareRasterizer(CurrentGlRenderer());
#endif
    if (!software) return sdl;
    SDL_DestroyRenderer(sdl);
    return nullptr;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SdlPlatform& platform, WindowDrawing drawing) {
    TuneAllocator();
    auto impl = std::make_unique<Impl>();
    impl->platform = &platform;
    impl->seenDeviceResets = platform.RenderDeviceResets();
    if (SDL_Renderer* sdl = GraphicsCardRenderer(platform.window(), drawing)) {
        impl->target = std::make_unique<GpuTarget>(sdl, impl->stats);
    } else {
        // Our loops draw straight into the window's surface, which SDL would otherwise show through an
        // OpenGL texture of its own; the hint is read when the surface is first made.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        impl->UseSoftware(std::make_unique<SoftwareTarget>(platform));
    }
    impl->LoadFonts();
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));  // NOLINT: private constructor
}

void SdlRenderer::RenderFrame(SceneManager& scenes, Vec2 screenSize) {
    impl_->physicsDebug = physicsDebug;
    impl_->skipUnchanged = skipUnchanged;
    impl_->Frame(scenes, screenSize);
}

void SdlRenderer::Prepare(SceneManager& scenes, Vec2 screenSize) {
    impl_->physicsDebug = false;
    impl_->Frame(scenes, screenSize, false);
    impl_->preparedFrame = impl_->stats.frames;
}

bool SdlRenderer::SavePng(const std::string& path, std::string& error) {
    SDL_Surface* picture = impl_->software ? impl_->software->OffScreen() : nullptr;
    if (!picture) {
        error = "screenshots are taken by the headless renderer (--headless)";
        return false;
    }
    if (impl_->stats.frames == 0) {
        error = "no frame has been drawn yet";
        return false;
    }
    // The picture is opaque; RGB keeps the file small and its readers simple.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB24, 0);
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
    impl_->stats.textBytes = impl_->texts->PixelBytes();
}

uint32_t SdlRenderer::PixelAt(int x, int y) const {
    return impl_->software ? impl_->software->PixelAt(x, y) : 0;
}

const RenderStats& SdlRenderer::stats() const { return impl_->stats; }

bool SdlRenderer::Software() const { return impl_->target->Software(); }

void SdlRenderer::KeepLabelsIndexed(bool indexed) { impl_->texts->KeepIndexed(indexed); }

const char* SdlRenderer::TargetName() const { return Software() ? "software" : "gpu"; }

}  // namespace engine
