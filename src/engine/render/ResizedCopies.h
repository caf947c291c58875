#pragma once
// Resized copies of a picture for the software path. A picture drawn at another size than its own is
// sampled pixel by pixel while drawn, which drops pixels when it shrinks; a copy resized by averaging
// looks right and is drawn at its own size. Copies are made for sizes that hold still: a picture
// first shown gets them at once, and a new size of a picture already on the screen (a ring growing,
// a button's pop) gets one only once it is asked for in two frames running after the picture has
// taken no new size for half a second, so animations make none.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/render/IndexedPicture.h"
#include "engine/render/PixelBlitter.h"
#include "engine/render/PixelSpans.h"
#include "engine/render/PixelSupply.h"

namespace engine {

// Which copy: `piece` of the picture (in its pixels) resized to width x height, unturned.
struct ResizeKey {
    PixelRect piece;
    int width = 0, height = 0;
    bool operator==(const ResizeKey& o) const {
        return piece.x == o.piece.x && piece.y == o.piece.y && piece.w == o.piece.w && piece.h == o.piece.h &&
               width == o.width && height == o.height;
    }
};

// A held copy, as the renderer's trimming sees it.
struct CopyUse {
    int64_t lastDrawnFrame;
    size_t bytes;
    bool operator<(const CopyUse& o) const { return lastDrawnFrame < o.lastDrawnFrame; }
};

class ResizedCopies {
  public:
    // `heldBytes`: the renderer's total of copies' pixels, which every copy adds to while it is held.
    explicit ResizedCopies(size_t& heldBytes) : heldBytes_(heldBytes) {}
    ResizedCopies(const ResizedCopies&) = delete;
    ResizedCopies& operator=(const ResizedCopies&) = delete;
    ~ResizedCopies() { ReleaseUnusedSince(std::numeric_limits<int64_t>::max()); }

    static constexpr int kMaxPixels = 1024 * 1024;
    // Sizes remembered per picture. A frame asking for more than this lets go of sizes it asks for
    // again, so none holds still: game select's card frame is drawn in 9-slice pieces at some twenty
    // sizes, which with 16 were sampled and drawn again every frame without ever getting their copies.
    static constexpr size_t kMaxKeys = 64;
    static constexpr int64_t kCalmFrames = 15;  // without a new size, for a picture to count as still

    // A copy at hand: its pixels, or (a large copy of few colours) its indexed picture; and where it is
    // not clear.
    struct Made {
        const uint32_t* pixels = nullptr;
        const IndexedPicture* indexed = nullptr;
        const PixelSpans* spans = nullptr;
        explicit operator bool() const { return pixels || indexed; }
    };
    // Copies of at least this many pixels are kept as indexed colours when they have few enough: the
    // menus' background at the window's size, half its memory. That is done once the copy has been drawn
    // in a few frames, not in the frame that makes it (the title's first frame is not held up), and
    // undone once it has been drawn in whole frames only for five seconds: a match, which draws every
    // frame whole, reads plain pixels faster, while the menus, between their animations, draw in part.
    static constexpr int64_t kIndexedFromPixels = 256 * 1024;
    static constexpr int64_t kIndexedAfterFrames = 2;
    static constexpr int kPlainAfterWholeFrames = 150;

    // The copy for `key`, when there is one or the size holds still; none: sample the picture.
    // `shownLastFrame`: whether the picture was drawn in the frame before `frame`; `wholeFrame`: whether
    // `frame` is drawn whole rather than in part. `src` is read only to make the copy.
    Made Get(const ResizeKey& key, PixelSupply& src, int64_t frame, bool shownLastFrame, bool wholeFrame);
    // Lets go of the pixels of copies last drawn before `frame`; their sizes stay known.
    void ReleaseUnusedSince(int64_t frame);
    void ListHeld(std::vector<CopyUse>& out) const;

  private:
    struct Copy;
    // Keeps a large copy as indexed colours or as plain pixels, as it is drawn (see kIndexedFromPixels).
    void KeepFitting(Copy& c, int64_t frame, bool wholeFrame);

    struct Copy {
        ResizeKey key;
        std::vector<uint32_t> pixels;  // empty: not made, kept indexed, or let go
        IndexedPicture indexed;        // the copy instead, when kept so (width() > 0)
        PixelSpans spans;              // of the copy, made with it
        int64_t lastAskedFrame;
        bool steady;  // made once; made again at once when asked after being let go
        int64_t madeFrame = 0;
        int64_t fittedFrame = 0;   // the last frame KeepFitting saw
        int wholeFrames = 0;       // drawn whole in this many frames running
        bool manyColours = false;  // since it was made: too many to index
        bool Held() const { return !pixels.empty() || indexed.width() > 0; }
        size_t Bytes() const { return pixels.size() * 4 + (indexed.width() > 0 ? indexed.bytes() : 0); }
        Made Pixels() const {
            return {pixels.empty() ? nullptr : pixels.data(), indexed.width() > 0 ? &indexed : nullptr,
                    &spans};
        }
        void LetGo();
    };
    size_t& heldBytes_;
    std::vector<Copy> keys_;
    int64_t lastNewSizeFrame_ = std::numeric_limits<int64_t>::min() / 2;
};

}  // namespace engine
