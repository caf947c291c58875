#pragma once
// A picture's pixels as the targets reach them: asked for only when they are read, so that a picture
// drawn from what was made of them (a resized copy, a texture) need not hold them meanwhile.
#include <cstdint>
#include <vector>

#include "engine/render/PixelBlitter.h"

namespace engine {

class PixelSupply {
  public:
    // The pixels, got back first if they were let go.
    virtual PixelSource Read() = 0;
    // Whether they are at hand: reading them costs nothing.
    virtual bool Held() const = 0;
    // The pixels themselves, given up for something made in their place (a resized copy), when they
    // can be got back later (painted again); empty when they cannot be given up.
    virtual std::vector<uint32_t> GiveUp() { return {}; }

  protected:
    ~PixelSupply() = default;
};

// Pixels that are always there (a label's rendered surface).
class FixedPixels final : public PixelSupply {
  public:
    explicit FixedPixels(PixelSource px) : px_(px) {}
    PixelSource Read() override { return px_; }
    bool Held() const override { return true; }

  private:
    PixelSource px_;
};

}  // namespace engine
