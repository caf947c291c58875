/*
 * Keeps, per picture, what drawing derives from its pixels, so that the pixels themselves are read
 * seldom and may be let go. Get makes the entry and analyses the pixels once for it; textures are
 * then made on demand, one per orientation, from what Read supplies. Read stamps the entry with
 * the count of frames asked for, and LetGoUnreadPixels, which advances that count, measures
 * idleness against the stamp. The count is separate from the renderer's frame number, which Get
 * and the eviction calls use.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace engine {

SDL_Texture* PictureTextures::Get(SDL_Renderer* r, Orientation o, PixelSupply& supply, bool linear,
                                  RenderStats& stats) {
    SDL_Texture*& slot = base_[static_cast<size_t>(o.Index())];
    if (slot) return slot;
    // Reached only when the texture is missing, so drawing from a ready one does not count as a
    // read and the pixels can go idle.
    const PixelSource src = supply.Read();
    const int ow = OrientedWidth(src.width, src.height, o), oh = OrientedHeight(src.width, src.height, o);
    if (ow <= 0 || oh <= 0) return nullptr;
    slot = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, ow, oh);
    if (!slot) return nullptr;
    // An indexed picture's pixels are made for the upload only.
    std::vector<uint32_t> made;
    const uint32_t* pixels = src.pixels;
    int pitch = src.pitch;
    if (src.indexed) {
        src.indexed->Pixels(made);
        pixels = made.data();
        pitch = src.indexed->width();
    }
    if (o.Identity()) {
        SDL_UpdateTexture(slot, nullptr, pixels, pitch * 4);
    } else {
        std::vector<uint32_t> px(static_cast<size_t>(ow) * oh);
        OrientPixels(pixels, src.width, src.height, pitch, o, px.data());
        SDL_UpdateTexture(slot, nullptr, px.data(), ow * 4);
    }
    SDL_SetTextureScaleMode(slot, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    ++stats.textureUploads;
    return slot;
}

void PictureTextures::Reset() {
    for (SDL_Texture*& t : base_) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
}

bool PlainColour(const PixelSource& px) {
    constexpr int kMaxPixels = 1024;  // larger pictures are hardly ever one colour
    // Also guards the read of the first pixel below. 32 by 32 is 1024 and is scanned; 33 by 32 is
    // 1056 and is not.
    if (px.width * px.height > kMaxPixels || px.width <= 0 || px.height <= 0) return false;
    const uint32_t first = px.pixels[0];
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x)
            if (px.pixels[static_cast<size_t>(y) * px.pitch + x] != first) return false;
    return true;
}

PixelSource SpriteTextureCache::Entry::Read() {
    lastReadFrame = *framesAsked;
    if (!pixels) {
        // Read only while the picture is drawn, so while someone holds it; clear otherwise.
        const Sprite sprite = owner.lock();
        pixels = sprite ? sprite->Pixels()
                        : std::make_shared<const PixelData>(static_cast<size_t>(width) * height);
        ++gotBack;
    }
    return {pixels->data(), width, height, width};
}

std::vector<uint32_t> SpriteTextureCache::Entry::GiveUp() {
    if (!repaintable || gotBack > 0 || !pixels) return {};
    const Sprite sprite = owner.lock();
    return sprite ? sprite->TakePixels(pixels) : std::vector<uint32_t>{};
}

SpriteTextureCache::Entry& SpriteTextureCache::Get(const Sprite& sprite, int64_t frame) {
    auto [it, fresh] = entries_.try_emplace(sprite->id, copyBytes_);
    Entry& e = it->second;
    if (fresh) {
        e.owner = sprite;
        e.width = sprite->width;
        e.height = sprite->height;
        e.pixels = sprite->Pixels();
        e.repaintable = sprite->Repaintable();
        // Points into this cache, which cannot be copied or moved, so it holds as long as the
        // entry does.
        e.framesAsked = &framesAsked_;
        e.lastReadFrame = framesAsked_;
        const uint32_t* px = e.pixels->data();
        e.opacity.Build(px, sprite->width, sprite->height, sprite->width);
        e.spans.Build(px, sprite->width, sprite->height, sprite->width);
        e.plain = PlainColour({px, sprite->width, sprite->height, sprite->width});
        e.lastUsedFrame = frame;
    } else if (e.lastUsedFrame != frame) {
        // Only the first call in a frame shifts the stamps: drawn in frames 5, 5 and 9,
        // shownBefore reads -1, -1, then 5.
        e.shownBefore = e.lastUsedFrame;
        e.lastUsedFrame = frame;
    }
    return e;
}

size_t SpriteTextureCache::DropUnusedSince(int64_t frame) {
    // The gotBack count goes with the entry, so a picture drawn again later starts over with the
    // shortest wait.
    return std::erase_if(entries_, [frame](const auto& kv) { return kv.second.lastUsedFrame < frame; });
}

void SpriteTextureCache::LetGoUnreadPixels() {
    const int64_t frame = ++framesAsked_;
    for (auto& [id, e] : entries_) {
        if (!e.pixels || !e.repaintable || e.gotBack >= kMaxGetBacks) continue;
        // The shift binds tighter than the comparison, so the waits are 30, 60 and 120 frames.
        // Last read at 100 with gotBack 1, the pixels go at 160.
        if (frame - e.lastReadFrame < kUnreadFrames << e.gotBack) continue;
        e.pixels.reset();
        if (Sprite sprite = e.owner.lock()) sprite->LetGoPixels();
    }
}

void SpriteTextureCache::ReleaseCopiesUnusedSince(int64_t frame) {
    for (auto& [id, e] : entries_) e.copies.ReleaseUnusedSince(frame);
}

void SpriteTextureCache::ListCopies(std::vector<CopyUse>& out) const {
    for (const auto& [id, e] : entries_) e.copies.ListHeld(out);
}

size_t SpriteTextureCache::ReleaseExpired() {
    return std::erase_if(entries_, [](const auto& kv) { return kv.second.owner.expired(); });
}

}  // namespace engine
