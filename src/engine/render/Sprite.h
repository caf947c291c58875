#pragma once
// A picture made by our own code: RGBA pixels (straight alpha) that the renderer uploads once.
// A picture given the painter that makes it need not keep its pixels while the renderer draws from
// what it made of them (a resized copy, a texture): the renderer lets go of them, and they are painted
// again, the very same, when next read.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// 0xAARRGGBB words, row 0 at the top.
using PixelData = std::vector<uint32_t>;
// A hold on a picture's pixels: they stay while it is held, whatever the picture does.
using HeldPixels = std::shared_ptr<const PixelData>;

class SpriteImage {
  public:
    // Makes the picture's pixels again: width x height of them, the same every time.
    using Repaint = std::function<PixelData()>;

    std::string name;
    int width = 0;
    int height = 0;
    // Nine-slice border in pixels (left, bottom, right, top); zero stretches the whole picture.
    int border[4] = {0, 0, 0, 0};
    uint64_t id = 0;  // unique per image, for the renderer's texture cache

    // Clear.
    SpriteImage(std::string spriteName, int w, int h);
    // With its pixels given (w x h of them).
    SpriteImage(std::string spriteName, int w, int h, PixelData picture);
    // With its pixels and the painter that makes them again, so that they can be let go.
    SpriteImage(std::string spriteName, int w, int h, PixelData picture, Repaint repaint);
    SpriteImage(const SpriteImage&) = delete;
    SpriteImage& operator=(const SpriteImage&) = delete;

    // The pixels (width x height of them), painted again first when they were let go and nobody
    // holds them. Safe from any thread.
    HeldPixels Pixels() const;
    // Whether the pixels can be let go: the picture was given its painter.
    bool Repaintable() const { return static_cast<bool>(repaint_); }
    // The picture's own hold on its pixels is dropped when it can paint them again: they then stay
    // only while someone holds them (the renderer, while it draws from them).
    void LetGoPixels() const;
    // The pixels themselves, moved out of `held` (which is left empty) when the picture can paint them
    // again and `held` is the only hold on them but the picture's own, which is dropped: for a reader
    // that turns them into something else in their place. Empty, `held` untouched, otherwise.
    PixelData TakePixels(HeldPixels& held) const;
    // Whether the pixels are in memory at all (held by the picture or by someone reading them).
    bool PixelsInMemory() const;

  private:
    Repaint repaint_;
    mutable std::mutex mutex_;
    mutable HeldPixels own_;                         // none: let go
    mutable std::weak_ptr<const PixelData> shared_;  // the last pixels made, while anyone holds them
};

using Sprite = std::shared_ptr<const SpriteImage>;

// How an image is drawn on top of its sprite and colour: a tint and an additive glow (a pad's held look).
struct MaterialData {
    std::string name;
    float tint[4] = {1, 1, 1, 1};
    float glow = 0;  // 0 to 1: the picture drawn once more, added on top
};

using Material = std::shared_ptr<const MaterialData>;

}  // namespace engine
