#include "engine/render/SoftwareTarget.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/ResizedCopies.h"

namespace engine {

namespace {

// Surfaces drawn into directly: 0xAARRGGBB words, the alpha byte perhaps unused.
bool DirectlyDrawable(const SDL_Surface* s) {
    return s &&
           (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}

SDL_Surface* MakePicture(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

PixelRect PixelsOf(Rect src) {
    return {static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
            static_cast<int>(std::lround(src.width)), static_cast<int>(std::lround(src.height))};
}

PixelPiece PieceOf(const PixelSource& px, Rect src) {
    return {px.pixels, px.pitch, PixelsOf(src), nullptr, px.indexed};
}

Modulation ModulationOf(Rgba8 c) { return {c.r, c.g, c.b, c.a}; }

// A picture's pixels, not given up for a copy: a frame drawn unseen (a scene drawn ahead of its switch)
// may make copies at sizes the picture is then not shown at, and the sizes shown want the pixels.
class KeptPixels final : public PixelSupply {
  public:
    explicit KeptPixels(PixelSupply& pixels) : pixels_(pixels) {}
    PixelSource Read() override { return pixels_.Read(); }
    bool Held() const override { return pixels_.Held(); }

  private:
    PixelSupply& pixels_;
};

}  // namespace

SoftwareTarget::SoftwareTarget(Vec2 size) { MakeOffScreen(size); }

SoftwareTarget::SoftwareTarget(SdlPlatform& platform) : platform_(&platform) {
    // The window's picture is made now, and its pages are touched on another thread while the first
    // scene is built: the first frame would otherwise fault in every page of it as it draws. Nothing
    // reads or frees the picture before that thread is done (TouchedPicture).
    SDL_Surface* shown = SDL_GetWindowSurface(platform.window());
    if (DirectlyDrawable(shown) && !SDL_MUSTLOCK(shown)) {
        const auto bytes = static_cast<size_t>(shown->pitch) * static_cast<size_t>(shown->h);
        touching_ = std::make_unique<BackgroundTask<bool>>([pixels = shown->pixels, bytes] {
            std::memset(pixels, 0, bytes);
            return true;
        });
        touching_->Start();
    }
}

void SoftwareTarget::TouchedPicture() const {
    if (!touching_) return;
    touching_->Get();
    touching_.reset();
}

SoftwareTarget::~SoftwareTarget() {
    TouchedPicture();
    if (own_) SDL_FreeSurface(own_);
    if (frame_) SDL_FreeSurface(frame_);
}

void SoftwareTarget::MakeOffScreen(Vec2 size) {
    const int w = std::max(1, static_cast<int>(std::lround(size.x)));
    const int h = std::max(1, static_cast<int>(std::lround(size.y)));
    if (own_) SDL_FreeSurface(own_);
    own_ = MakePicture(w, h);
    if (!own_) throw std::runtime_error(std::string("cannot make the off-screen picture: ") + SDL_GetError());
}

bool SoftwareTarget::Resize(Vec2 size) {
    if (!own_ || (std::lround(size.x) == own_->w && std::lround(size.y) == own_->h)) return false;
    MakeOffScreen(size);
    return true;
}

SDL_Surface* SoftwareTarget::Surface() const {
    TouchedPicture();
    if (own_) return own_;
    if (frame_) return frame_;
    return platform_ ? SDL_GetWindowSurface(platform_->window()) : nullptr;
}

bool SoftwareTarget::AcquireSurface() {
    TouchedPicture();
    SDL_Surface* s = own_;
    if (!s && platform_) {
        SDL_Surface* window = SDL_GetWindowSurface(platform_->window());
        if (!window) return false;
        if (DirectlyDrawable(window)) {
            if (frame_) SDL_FreeSurface(frame_);
            frame_ = nullptr;
            s = window;
        } else {
            if (frame_ && (frame_->w != window->w || frame_->h != window->h)) {
                SDL_FreeSurface(frame_);
                frame_ = nullptr;
            }
            if (!frame_) frame_ = MakePicture(window->w, window->h);
            s = frame_;
        }
    }
    if (!s || SDL_MUSTLOCK(s)) return false;
    picture_.pixels = static_cast<uint32_t*>(s->pixels);
    picture_.pitch = s->pitch / 4;
    picture_.clip = {0, 0, s->w, s->h};
    whole_ = picture_.clip;
    return true;
}

bool SoftwareTarget::Begin(int64_t frame, const PixelRect* letterbox, bool shown) {
    frameNumber_ = frame;
    unseen_ = !shown;
    partCount_ = 0;
    settling_ = false;
    settlingAreas_ = {};
    if (!AcquireSurface()) return false;
    // The bars around the letterbox, and whatever no camera covers: black, drawn before anything else
    // is, where the first things drawn do not cover it anyway (a camera's background).
    pending_.Drop();
    PendFill(whole_, 0xFF000000u);
    Limit(letterbox);
    return true;
}

PixelTarget SoftwareTarget::WholePicture() const { return {picture_.pixels, picture_.pitch, whole_}; }

void SoftwareTarget::DrawPendingFill() { pending_.Draw(WholePicture(), blitter_); }

void SoftwareTarget::PendFill(PixelRect r, uint32_t colour) {
    pending_.Put(WholePicture(), r, colour, blitter_);
}

void SoftwareTarget::Limit(const PixelRect* letterbox) {
    letterbox_ = picture_.clip;
    originX_ = originY_ = 0;
    if (letterbox) {
        originX_ = letterbox->x;
        originY_ = letterbox->y;
        letterbox_ = Intersect(picture_.clip, *letterbox);
    }
    picture_.clip = letterbox_;
}

bool SoftwareTarget::BeginPart(int64_t frame, const PixelRect* letterbox, const PartAreas& areas) {
    frameNumber_ = frame;
    unseen_ = false;
    settling_ = false;
    settlingAreas_ = {};
    pending_.Drop();
    partCount_ = 0;
    if (areas.empty() || !AcquireSurface()) return false;
    Limit(letterbox);
    for (const PixelRect& area : areas)
        parts_[partCount_++] = Intersect(letterbox_, {area.x + originX_, area.y + originY_, area.w, area.h});
    SelectPart(0);
    return true;
}

void SoftwareTarget::SelectPart(size_t i) {
    // Everything drawn is clipped to the part: the pixels outside it stay those of the last frame.
    DrawPendingFill();
    letterbox_ = i < partCount_ ? parts_[i] : PixelRect{};
    picture_.clip = letterbox_;
    if (!letterbox_.Empty()) PendFill(letterbox_, 0xFF000000u);
}

void SoftwareTarget::End(bool show, bool drawn) {
    if (drawn) DrawPendingFill();
    pending_.Drop();
    const size_t parts = partCount_;
    partCount_ = 0;
    if (!platform_ || !show || !drawn) return;
    TouchedPicture();
    SDL_Window* window = platform_->window();
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (parts == 0) {
        if (frame_) SDL_BlitSurface(frame_, nullptr, shown, nullptr);
        SDL_UpdateWindowSurface(window);
        return;
    }
    // Only the parts drawn again reach the window.
    std::array<SDL_Rect, PartAreas::kMax> rects{};
    int n = 0;
    for (size_t i = 0; i < parts; ++i) {
        const PixelRect& p = parts_[i];
        if (p.Empty()) continue;
        SDL_Rect r{p.x, p.y, p.w, p.h};
        if (frame_) {
            SDL_Rect to = r;
            SDL_BlitSurface(frame_, &r, shown, &to);
        }
        rects[static_cast<size_t>(n++)] = r;
    }
    if (n > 0) SDL_UpdateWindowSurfaceRects(window, rects.data(), n);
}

void SoftwareTarget::SetClip(const PixelRect* r) {
    picture_.clip = r ? Intersect(letterbox_, {r->x + originX_, r->y + originY_, r->w, r->h}) : letterbox_;
}

bool SoftwareTarget::Fill(PixelRect r, Rgba8 colour, PixelBlend blend) {
    const PixelRect at{r.x + originX_, r.y + originY_, r.w, r.h};
    if (blend == PixelBlend::Copy) {
        const PixelRect covered = Intersect(at, picture_.clip);
        if (!covered.Empty()) PendFill(covered, Argb(colour));
        return true;
    }
    DrawPendingFill();
    blitter_.Fill(picture_, at, Argb(colour), blend);
    return true;
}

bool SoftwareTarget::FillQuad(const Vec2 (&corners)[4], Rgba8 colour, PixelBlend blend) {
    DrawPendingFill();
    const Vec2 at = Origin();
    const Vec2 q[4] = {corners[0] + at, corners[1] + at, corners[2] + at, corners[3] + at};
    blitter_.BlitQuad(picture_, q, nullptr, ModulationOf(colour), blend);
    return true;
}

bool SoftwareTarget::LeftUnseen(const Picture& pic) const {
    // What an unseen frame draws is drawn over: a picture that would be drawn there from its own
    // pixels, let go meanwhile, is not painted again for that alone.
    return unseen_ && !pic.pixels->Held();
}

bool SoftwareTarget::Blit(const Picture& pic, PixelRect dest, Rect src, Orientation o, Rgba8 mod,
                          PixelBlend blend) {
    // The picture's pixels are read only when no resized copy is drawn instead.
    PixelPiece piece{nullptr, 0, PixelsOf(src), pic.spans};
    const int tw = o.swap ? piece.rect.h : piece.rect.w, th = o.swap ? piece.rect.w : piece.rect.h;
    if (dest.w != tw || dest.h != th) {
        if (pic.plain) {
            // One colour at any size: its first pixel stretched, no copy needed.
            piece.rect = {0, 0, 1, 1};
            piece.spans = nullptr;
        } else {
            // The copy is unturned: the turn is done while drawing it.
            const ResizeKey key{piece.rect, o.swap ? dest.h : dest.w, o.swap ? dest.w : dest.h};
            KeptPixels kept(*pic.pixels);
            PixelSupply& from = unseen_ ? kept : *pic.pixels;
            if (const ResizedCopies::Made copy =
                    pic.copies->Get(key, from, frameNumber_, pic.shownLastFrame, partCount_ == 0)) {
                piece = {copy.pixels, key.width, {0, 0, key.width, key.height}, copy.spans, copy.indexed};
            } else if (static_cast<int64_t>(key.width) * key.height <= ResizedCopies::kMaxPixels) {
                // Sampled until the size holds; then the copy.
                settlingAreas_.Add(dest);
                settling_ = true;
            }
        }
    }
    if (!piece.pixels && !piece.indexed) {
        if (LeftUnseen(pic)) return true;
        const PixelSource px = pic.pixels->Read();
        piece.pixels = px.pixels;
        piece.pitch = px.pitch;
        piece.indexed = px.indexed;
    }
    const PixelRect at{dest.x + originX_, dest.y + originY_, dest.w, dest.h};
    if (blend == PixelBlend::Copy && !piece.rect.Empty()) {
        // Every pixel it covers is replaced: a waiting fill is drawn only around it.
        pending_.Cover(WholePicture(), Intersect(at, picture_.clip), blitter_);
    } else {
        DrawPendingFill();
    }
    blitter_.Blit(picture_, at, piece, o, ModulationOf(mod), blend);
    return true;
}

bool SoftwareTarget::BlitQuad(const Picture& pic, const Vec2 (&corners)[4], Rect src, Rgba8 mod,
                              PixelBlend blend) {
    if (LeftUnseen(pic)) return true;
    DrawPendingFill();
    const PixelPiece piece = PieceOf(pic.pixels->Read(), src);
    if (piece.rect.Empty()) return false;
    const Vec2 at = Origin();
    const Vec2 q[4] = {corners[0] + at, corners[1] + at, corners[2] + at, corners[3] + at};
    blitter_.BlitQuad(picture_, q, &piece, ModulationOf(mod), blend);
    return true;
}

void SoftwareTarget::Lines(const std::vector<Vec2>& points, Rgba8 colour) {
    DrawPendingFill();
    const Vec2 at = Origin();
    for (size_t i = 1; i < points.size(); ++i)
        blitter_.Line(picture_, points[i - 1] + at, points[i] + at, Argb(colour));
}

uint32_t SoftwareTarget::PixelAt(int x, int y) const {
    SDL_Surface* t = Surface();
    if (!t || t->format->BytesPerPixel != 4 || x < 0 || y < 0 || x >= t->w || y >= t->h) return 0;
    const Uint32 raw = static_cast<const Uint32*>(t->pixels)[static_cast<size_t>(y) * (t->pitch / 4) + x];
    if (t->format->format == SDL_PIXELFORMAT_ARGB8888) return raw;
    Uint8 r, g, b, a;
    SDL_GetRGBA(raw, t->format, &r, &g, &b, &a);
    return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
}

}  // namespace engine
