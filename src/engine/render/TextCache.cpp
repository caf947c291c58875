/*
 * Turns a label's text and style into pixels once, then hands the same entry back on later frames.
 * A lookup that misses renders through SDL_ttf, brings the result to ARGB8888 and keeps it either
 * indexed or as a surface. Each successful lookup stamps the entry with the frame, and the
 * eviction calls compare against that stamp, so both must count the same frames. Removing an entry
 * frees its surface and textures, so pointers handed out for it end there.
 */
#include "engine/render/TextCache.h"

#include <cstdint>
#include <cstring>
#include <functional>

namespace engine {

namespace {
// Takes 0xAARRGGBB; the casts to Uint8 drop the higher bits, so 0x80FF4000 gives red 255, green
// 64, blue 0, alpha 128.
SDL_Color ToSdl(uint32_t argb) {
    return {static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
            static_cast<Uint8>(argb >> 24)};
}
// The label's pixels in rows of their own width. SDL_ttf pads each row for its vector loops, by up to
// 60 bytes (a third more for a short label), which a label kept for its whole screen need not hold.
SDL_Surface* Packed(SDL_Surface* s) {
    if (s->pitch == s->w * 4 || SDL_MUSTLOCK(s)) return s;
    SDL_Surface* packed = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!packed || packed->pitch != s->w * 4) {
        if (packed) SDL_FreeSurface(packed);
        return s;
    }
    for (int y = 0; y < s->h; ++y)
        std::memcpy(static_cast<uint8_t*>(packed->pixels) + static_cast<size_t>(y) * packed->pitch,
                    static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    // From here the caller's pointer is dead; only the returned surface may be used.
    SDL_FreeSurface(s);
    return packed;
}

}  // namespace

size_t TextKeyHash::operator()(const TextKey& k) const {
    size_t h = std::hash<std::string>()(k.text);
    auto mix = [&](uint64_t v) {
        h ^= std::hash<uint64_t>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    };
    mix(static_cast<uint64_t>(k.face));
    // Going through uint32_t keeps a negative outline from spreading its sign bits over the size
    // in the upper half.
    mix(static_cast<uint64_t>(k.pixels) << 32 | static_cast<uint32_t>(k.outline));
    mix(static_cast<uint64_t>(k.align));
    mix(static_cast<uint64_t>(k.fill) << 32 | k.outlineColor);
    return h;
}

SDL_Surface* TextCache::Render(const TextKey& key) {
    // Wrapping width 0 breaks lines only at newlines.
    TTF_Font* fill = fonts_.Get(key.face, key.pixels, 0);
    TTF_SetFontWrappedAlign(fill, key.align);
    SDL_Color fillColor = key.outline > 0 ? ToSdl(0xFF000000u | key.fill) : SDL_Color{255, 255, 255, 255};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(fill, key.text.c_str(), fillColor, 0);
    if (!glyphs || key.outline <= 0) return glyphs;

    TTF_Font* outlined = fonts_.Get(key.face, key.pixels, key.outline);
    TTF_SetFontWrappedAlign(outlined, key.align);
    SDL_Surface* out = TTF_RenderUTF8_Blended_Wrapped(outlined, key.text.c_str(), ToSdl(key.outlineColor), 0);
    if (!out) return glyphs;
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    // The outlined glyphs reach further out on each side, so the fill is moved in to sit centred:
    // an outline of 3 puts it at (3, 3).
    SDL_Rect at{key.outline, key.outline, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, out, &at);
    SDL_FreeSurface(glyphs);
    return out;
}

TextCache::Entry* TextCache::Get(const TextKey& key, int64_t frame, RenderStats& stats, bool brief) {
    if (key.text.empty()) return nullptr;
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        SDL_Surface* s = Render(key);
        ++stats.textRenders;
        if (!s) return nullptr;
        if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            if (!converted) return nullptr;
            s = converted;
        }
        // Inserted only once the pixels exist, so a failed render or a thrown font error leaves no
        // entry and the next call tries again.
        it = entries_.try_emplace(key, copyBytes_).first;
        Entry& made = it->second;
        const bool lasting = !brief && !SDL_MUSTLOCK(s);
        // Must come before the surface can be freed below. The pitch is passed in pixels: 256
        // bytes a row is 64.
        if (lasting) made.spans.Build(static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4);
        // The surface goes as soon as the label is indexed: only one label is ever held both ways.
        if (indexed_ && lasting &&
            made.indexed.Keep(static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4)) {
            SDL_FreeSurface(s);
        } else {
            made.surface = Packed(s);
        }
    }
    // Map nodes do not move on a rehash, so the returned pointer lasts until this entry is
    // evicted.
    Entry& e = it->second;
    e.lastUsedFrame = frame;
    return &e;
}

void TextCache::EvictUnusedSince(int64_t frame) {
    // Strictly less: with frame 10, a label last used at 10 stays and one from 9 goes.
    std::erase_if(entries_, [&](const auto& kv) { return kv.second.lastUsedFrame < frame; });
}

void TextCache::EvictPoppingUnusedSince(int64_t frame) {
    std::erase_if(entries_,
                  [&](const auto& kv) { return kv.second.popping && kv.second.lastUsedFrame < frame; });
}

void TextCache::ReleaseCopiesUnusedSince(int64_t frame) {
    for (auto& [key, e] : entries_) e.copies.ReleaseUnusedSince(frame);
}

void TextCache::ListCopies(std::vector<CopyUse>& out) const {
    for (const auto& [key, e] : entries_) e.copies.ListHeld(out);
}

void TextCache::Clear() { EvictUnusedSince(INT64_MAX); }

size_t TextCache::PixelBytes() const {
    size_t bytes = 0;
    for (const auto& [key, e] : entries_)
        bytes += e.surface ? static_cast<size_t>(e.surface->pitch) * e.surface->h : e.indexed.bytes();
    return bytes;
}

void TextCache::KeepIndexed(bool indexed) {
    // Entries keep the form they were made in, so a real change empties the cache, while repeating
    // the setting keeps every label.
    if (indexed == indexed_) return;
    Clear();
    indexed_ = indexed;
}

}  // namespace engine
