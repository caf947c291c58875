// Pictures that paint themselves again: their pixels, let go and got back from any thread.
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using engine::HeldPixels;
using engine::PixelData;
using engine::SpriteImage;

// The index times an odd number, cut to 32 bits, gives each of the 3072 pixels its own value, and
// every call gives the same ones, so a repainted picture can be checked by content.
PixelData Picture() {
    PixelData px(64 * 48);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint32_t>(i * 2654435761u);
    return px;
}

TEST(SpriteTest, PixelsLetGoArePaintedAgainTheSameAndOnlyWhenNobodyHoldsThem) {
    // Shared, because the painter is copied into the sprite and its calls must still be counted
    // here.
    auto paints = std::make_shared<std::atomic<int>>(0);
    const SpriteImage s("p", 64, 48, Picture(), [paints] {
        ++*paints;
        return Picture();
    });
    HeldPixels reader = s.Pixels();
    s.LetGoPixels();
    EXPECT_TRUE(s.PixelsInMemory()) << "a reader still holds them";
    // Compares the holds, not the colours: a picture painted anew would have equal pixels but
    // another address.
    EXPECT_EQ(s.Pixels(), reader) << "the same pixels while held, not painted again";
    // LetGoPixels is not called again: once it has been asked for, dropping the last hold is
    // enough to free the pixels.
    reader.reset();
    EXPECT_FALSE(s.PixelsInMemory());
    EXPECT_EQ(*s.Pixels(), Picture());
    EXPECT_EQ(*paints, 1);

    const SpriteImage kept("k", 64, 48, Picture());
    kept.LetGoPixels();
    EXPECT_TRUE(kept.PixelsInMemory()) << "a picture without its painter keeps its pixels";
}

TEST(SpriteTest, PixelsAreTakenOnlyFromTheirOnlyHolder) {
    struct Case {
        const char* what;
        bool repaintable;
        bool otherReader;
        bool taken;
    } cases[] = {
        {"the only hold", true, false, true},
        {"another reader holds them", true, true, false},
        {"cannot be painted again", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteImage::Repaint repaint;
        if (c.repaintable) repaint = Picture;
        const SpriteImage s("p", 64, 48, Picture(), repaint);
        HeldPixels held = s.Pixels();
        HeldPixels other = c.otherReader ? s.Pixels() : nullptr;
        // A successful take empties the caller's hold as well. A refused one returns no pixels and
        // leaves the hold as it was.
        const PixelData taken = s.TakePixels(held);
        EXPECT_EQ(!taken.empty(), c.taken);
        EXPECT_EQ(held == nullptr, c.taken);
        if (c.taken) {
            EXPECT_EQ(taken, Picture());
        }
        EXPECT_EQ(*s.Pixels(), Picture()) << "still readable afterwards";
    }
}

TEST(SpriteTest, ReadersOnOtherThreadsAlwaysSeeThePictureWhileItIsLetGo) {
    const SpriteImage s("p", 64, 48, Picture(), Picture);
    const PixelData expected = Picture();
    std::atomic<bool> wrong{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t)
        readers.emplace_back([&] {
            for (int i = 0; i < 300; ++i)
                if (*s.Pixels() != expected) wrong = true;
        });
    // A take may be refused here because a reader holds the pixels at that moment, so its result
    // is ignored; only what the readers see counts.
    for (int i = 0; i < 300; ++i) {
        s.LetGoPixels();
        HeldPixels held = s.Pixels();
        (void)s.TakePixels(held);
    }
    // The threads use the sprite, the expected pixels and the flag by reference, so they must end
    // before the flag is read and these locals go.
    for (std::thread& r : readers) r.join();
    EXPECT_FALSE(wrong);
}

}  // namespace
