#include "engine/render/Sprite.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextSpriteId{1};

size_t PixelCount(int w, int h) { return w > 0 && h > 0 ? static_cast<size_t>(w) * h : 0; }

// Exactly w x h pixels, whatever was given: readers rely on the count. Made as a vector that may be
// changed, so that TakePixels may move it out once nobody else can reach it.
HeldPixels Sized(PixelData pixels, int w, int h) {
    pixels.resize(PixelCount(w, h));
    return std::make_shared<PixelData>(std::move(pixels));
}
}  // namespace

SpriteImage::SpriteImage(std::string spriteName, int w, int h)
    : SpriteImage(std::move(spriteName), w, h, PixelData(PixelCount(w, h), 0)) {}

SpriteImage::SpriteImage(std::string spriteName, int w, int h, PixelData picture)
    : SpriteImage(std::move(spriteName), w, h, std::move(picture), nullptr) {}

SpriteImage::SpriteImage(std::string spriteName, int w, int h, PixelData picture, Repaint repaint)
    : name(std::move(spriteName)),
      width(w),
      height(h),
      id(g_nextSpriteId++),
      repaint_(std::move(repaint)),
      own_(Sized(std::move(picture), w, h)),
      shared_(own_) {}

HeldPixels SpriteImage::Pixels() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (own_) return own_;
    if (HeldPixels held = shared_.lock()) return held;
    HeldPixels painted = Sized(repaint_(), width, height);
    shared_ = painted;
    return painted;
}

void SpriteImage::LetGoPixels() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (repaint_) own_.reset();
}

PixelData SpriteImage::TakePixels(HeldPixels& held) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!repaint_ || !held || (own_ && own_ != held)) return {};
    // Other holds are made only from ours, under the lock: none now means none meanwhile.
    if (held.use_count() != (own_ == held ? 2 : 1)) return {};
    own_.reset();
    PixelData taken = std::move(const_cast<PixelData&>(*held));
    held.reset();
    return taken;
}

bool SpriteImage::PixelsInMemory() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return own_ || !shared_.expired();
}

}  // namespace engine
