/*
 * Makes resized copies of a picture when asked and hands them out for drawing, counting their
 * bytes in a total it holds by reference. Get looks the size up among the remembered keys, then
 * returns the held copy, nothing while the size has yet to hold still, or a copy newly resampled
 * from the supply. On later frames KeepFitting moves a large copy between plain and indexed
 * storage. Letting go frees that storage but keeps the key, so a size made once is made again
 * without the wait.
 */
#include "engine/render/ResizedCopies.h"

#include <algorithm>

#include "engine/render/Resample.h"

namespace engine {

// The result points into an element of keys_, so it has to be used before a later Get adds or
// erases one.
ResizedCopies::Made ResizedCopies::Get(const ResizeKey& key, PixelSupply& supply, int64_t frame,
                                       bool shownLastFrame, bool wholeFrame) {
    if (key.width <= 0 || key.height <= 0 || static_cast<int64_t>(key.width) * key.height > kMaxPixels)
        return {};
    auto it = std::find_if(keys_.begin(), keys_.end(), [&](const Copy& c) { return c.key == key; });
    // A size the picture was not drawn at in the frame before, while it was on the screen: it may be
    // moving through sizes.
    if (shownLastFrame && (it == keys_.end() || it->lastAskedFrame < frame - 1)) lastNewSizeFrame_ = frame;
    if (it != keys_.end() && it->Held()) {
        it->lastAskedFrame = frame;
        // Comes before Pixels(), as it may swap the storage the result points to.
        KeepFitting(*it, frame, wholeFrame);
        return it->Pixels();
    }
    if (it == keys_.end()) {
        if (keys_.size() >= kMaxKeys) {
            auto oldest = std::min_element(keys_.begin(), keys_.end(), [](const Copy& a, const Copy& b) {
                return a.lastAskedFrame < b.lastAskedFrame;
            });
            // Erasing a copy does not touch the total, so its bytes are taken off first.
            heldBytes_ -= oldest->Bytes();
            keys_.erase(oldest);
        }
        keys_.push_back({key, {}, {}, {}, frame, false});
        it = keys_.end() - 1;
        if (shownLastFrame) return {};
    } else {
        // Made before and let go, or asked for in the frame before while the picture kept its sizes.
        const bool holding =
            it->steady || (it->lastAskedFrame == frame - 1 && frame - lastNewSizeFrame_ > kCalmFrames);
        // Set only now, since `holding` needs the older value. A size new in frame 100 and asked
        // for in each frame after gets its copy in frame 116, the first where 116 - 100 exceeds
        // 15.
        it->lastAskedFrame = frame;
        if (!holding) return {};
    }
    const PixelSource src = supply.Read();
    const PixelRect& p = key.piece;
    const size_t n = static_cast<size_t>(key.width) * key.height;
    if (src.indexed) {
        // An indexed picture's piece, made as pixels for the copy only.
        if (p.x < 0 || p.y < 0 || p.x > src.indexed->width() - p.w || p.y > src.indexed->height() - p.h)
            return {};
        std::vector<uint32_t> made(static_cast<size_t>(p.w) * p.h);
        for (int y = 0; y < p.h; ++y)
            src.indexed->Row(p.y + y, p.x, p.x + p.w, made.data() + static_cast<size_t>(y) * p.w);
        it->pixels.resize(n);
        ResampleArea(made.data(), p.w, p.h, p.w, it->pixels.data(), key.width, key.height);
    } else {
        const bool whole = p.x == 0 && p.y == 0 && p.w == src.width && p.h == src.height && src.pitch == p.w;
        // Only a whole picture that grows neither way can be resampled in place. When the supply
        // gives up nothing, the pixels stay empty and the copy is made beside the source.
        if (whole && key.width <= p.w && key.height <= p.h) it->pixels = supply.GiveUp();
        if (!it->pixels.empty()) {
            // The picture shrunk in its own place: it and its copy are never in memory at once.
            ResampleArea(it->pixels.data(), p.w, p.h, p.w, it->pixels.data(), key.width, key.height);
            it->pixels.resize(n);
        } else {
            it->pixels.resize(n);
            ResampleArea(src.pixels + static_cast<size_t>(p.y) * src.pitch + p.x, p.w, p.h, src.pitch,
                         it->pixels.data(), key.width, key.height);
        }
    }
    it->spans.Build(it->pixels.data(), key.width, key.height, key.width);
    it->madeFrame = it->fittedFrame = frame;
    it->wholeFrames = wholeFrame ? 1 : 0;
    it->manyColours = false;
    it->steady = true;
    heldBytes_ += it->Bytes();
    return it->Pixels();
}

void ResizedCopies::KeepFitting(Copy& c, int64_t frame, bool wholeFrame) {
    if (frame == c.fittedFrame || static_cast<int64_t>(c.key.width) * c.key.height < kIndexedFromPixels)
        return;
    // Further asks within the same frame return above, so wholeFrames counts frames and not draws.
    c.fittedFrame = frame;
    c.wholeFrames = wholeFrame ? c.wholeFrames + 1 : 0;
    if (c.wholeFrames >= kPlainAfterWholeFrames) {
        if (c.indexed.width() == 0) return;
        heldBytes_ -= c.indexed.bytes();
        c.indexed.Pixels(c.pixels);
        c.indexed = IndexedPicture{};
        heldBytes_ += c.pixels.size() * 4;
        return;
    }
    // A copy made in frame 10 is still plain in frame 11 and is tried from frame 12 on.
    if (c.manyColours || c.pixels.empty() || frame - c.madeFrame < kIndexedAfterFrames) return;
    if (!c.indexed.Keep(c.pixels.data(), c.key.width, c.key.height, c.key.width)) {
        c.manyColours = true;
        return;
    }
    heldBytes_ -= c.pixels.size() * 4;
    // Swapped with an empty vector because clear() would keep the memory.
    std::vector<uint32_t>().swap(c.pixels);
    heldBytes_ += c.indexed.bytes();
}

void ResizedCopies::Copy::LetGo() {
    std::vector<uint32_t>().swap(pixels);
    indexed = IndexedPicture{};
}

void ResizedCopies::ReleaseUnusedSince(int64_t frame) {
    for (Copy& c : keys_) {
        if (c.lastAskedFrame >= frame || !c.Held()) continue;
        // Taken off before LetGo, after which Bytes() is zero.
        heldBytes_ -= c.Bytes();
        c.LetGo();
    }
}

void ResizedCopies::ListHeld(std::vector<CopyUse>& out) const {
    for (const Copy& c : keys_)
        if (c.Held()) out.push_back({c.lastAskedFrame, c.Bytes()});
}

}  // namespace engine
