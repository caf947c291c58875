// A clip made as it plays sounds exactly like the same samples held in memory, however it is played;
// its samples read back as a range or one at a time; and its reader is never asked for frames past
// the clip.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/PlaybackScript.h"

namespace {

// A value of its own for every frame and channel, across the whole 16-bit range.
int16_t ValueAt(int64_t frame, int channel) {
    // Doubling the frame and adding the channel gives every pair of frame and channel 0 or 1 its
    // own index. The multiplication is unsigned, so it wraps around instead of overflowing.
    auto x = static_cast<uint32_t>(frame * 2 + channel) * 2654435761u;
    // Brings bits 15 to 30 down into the low 16 bits, the only ones the return keeps.
    x ^= x >> 15;
    return static_cast<int16_t>(x & 0xFFFF);
}

class HashCursor final : public engine::SampleCursor {
  public:
    HashCursor(int channels, int64_t frames) : channels_(channels), frames_(frames) {}
    void Read(int64_t from, int64_t count, int16_t* out) override {
        // Makes any request outside the clip an error instead of quietly giving made-up samples:
        // with 300 frames, reading 2 from frame 299 throws. An empty read is refused too, so a
        // caller must not ask for zero frames.
        if (from < 0 || count <= 0 || from + count > frames_) throw std::logic_error("read past the clip");
        for (int64_t f = 0; f < count; ++f)
            for (int c = 0; c < channels_; ++c) out[f * channels_ + c] = ValueAt(from + f, c);
    }

  private:
    int channels_;
    int64_t frames_;
};

class HashGenerator final : public engine::SampleGenerator {
  public:
    HashGenerator(int channels, int64_t frames) : channels_(channels), frames_(frames) {}
    // Each call gives an independent cursor. The generator holds nothing but the clip's shape, so
    // one generator can serve several playbacks.
    std::unique_ptr<engine::SampleCursor> NewCursor() const override {
        return std::make_unique<HashCursor>(channels_, frames_);
    }

  private:
    int channels_;
    int64_t frames_;
};

// Uses the same ValueAt and the same interleaving as HashCursor, so both clips hold equal samples
// and any difference in the output comes from how they are played.
std::vector<int16_t> Held(int channels, int64_t frames) {
    std::vector<int16_t> s;
    for (int64_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) s.push_back(ValueAt(f, c));
    return s;
}

TEST(GeneratedClip, MixesExactlyAsTheSameSamplesHeld) {
    struct Case {
        int channels;
        int frames;
    };
    // The 300-frame clip is shorter than the 441 and 512 frame buffers, so when it loops a single
    // buffer has to go past its end and start again.
    for (const Case& c : {Case{1, 7919}, Case{2, 5003}, Case{1, 300}}) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, " + std::to_string(c.frames) + " frames");
        const auto generated = engine::MakeAudioClip("generated", c.channels, c.frames,
                                                     std::make_shared<HashGenerator>(c.channels, c.frames));
        const auto held = engine::MakeAudioClip("held", c.channels, Held(c.channels, c.frames));
        ASSERT_TRUE(generated->isGenerated());
        ASSERT_FALSE(held->isGenerated());
        const std::vector<playback::Step> steps = playback::AllTheWays(c.frames);
        for (int buffer : {441, 512, 64}) {
            const std::vector<float> want = playback::Run(held, steps, buffer);
            const std::vector<float> got = playback::Run(generated, steps, buffer);
            // The sizes must agree before both vectors are walked with one index.
            ASSERT_EQ(got.size(), want.size());
            size_t sounding = 0;
            for (size_t i = 0; i < got.size(); ++i) {
                // Compares the bytes, which is stricter than ==: it would also tell -0.0 from 0.0.
                ASSERT_EQ(std::memcmp(&got[i], &want[i], sizeof(float)), 0)
                    << "buffer " << buffer << ", mixed sample " << i << ": " << got[i] << " not " << want[i];
                sounding += want[i] != 0;
            }
            // Two silent runs would match as well, so more than half of the samples must be
            // nonzero for the comparison to mean something.
            EXPECT_GT(sounding, want.size() / 2) << "the script plays the clip most of the time";
        }
    }
}

TEST(GeneratedClip, ReadsBackAsARangeAndOneSampleAtATime) {
    const auto clip = engine::MakeAudioClip("generated", 2, 1000, std::make_shared<HashGenerator>(2, 1000));
    EXPECT_EQ(clip->frames(), 1000);
    // A generated clip keeps no sample arrays, so both views are empty although it has 1000
    // frames.
    EXPECT_TRUE(clip->floatSamples().empty());
    EXPECT_TRUE(clip->pcm16Samples().empty());
    std::vector<int16_t> range(2 * 300);
    // The range 700 to 999 ends exactly on the last frame, the furthest a read may go.
    clip->ReadPcm16(700, 300, range.data());
    for (int64_t f = 0; f < 300; ++f)
        for (int c = 0; c < 2; ++c) {
            ASSERT_EQ(range[static_cast<size_t>(2 * f + c)], ValueAt(700 + f, c)) << "frame " << 700 + f;
            ASSERT_EQ(clip->Sample(700 + f, c), engine::AudioClip::FromPcm16(ValueAt(700 + f, c)));
        }
    // Frame 999 exists but the second one asked for does not, so a range that is only partly
    // inside throws as a whole.
    EXPECT_THROW(clip->ReadPcm16(999, 2, range.data()), std::out_of_range);
    EXPECT_THROW(clip->ReadPcm16(-1, 1, range.data()), std::out_of_range);
}

TEST(GeneratedClip, HeldClipsReadBackAsTheir16BitValues) {
    // As 16-bit values these are 16384, -32767 (clamped), 8192 and 0; the last is only a third of
    // a step from zero.
    const auto floats = engine::MakeAudioClip("floats", 1, std::vector<float>{0.5f, -1.5f, 0.25f, -0.00001f});
    const auto pcm = engine::MakeAudioClip("pcm", 2, std::vector<int16_t>{1, -2, 3, -4, 5, -6});
    std::vector<int16_t> out(4);
    floats->ReadPcm16(0, 4, out.data());
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(out[i], engine::AudioClip::ToPcm16(floats->floatSamples()[i])) << "sample " << i;
    // Positions and counts are in frames, not samples: two stereo frames from frame 1 are the four
    // values that start at index 2.
    pcm->ReadPcm16(1, 2, out.data());
    EXPECT_EQ(out, (std::vector<int16_t>{3, -4, 5, -6}));
}

TEST(GeneratedClip, RefusesToBeMadeWithoutAGeneratorOrALength) {
    EXPECT_THROW(engine::MakeAudioClip("none", 1, 10, nullptr), std::invalid_argument);
    // The generator is valid here, so the refusal can only come from the length; in the next check
    // only the three channels are at fault.
    EXPECT_THROW(engine::MakeAudioClip("negative", 1, -1, std::make_shared<HashGenerator>(1, 1)),
                 std::invalid_argument);
    EXPECT_THROW(engine::MakeAudioClip("three", 3, 10, std::make_shared<HashGenerator>(3, 10)),
                 std::invalid_argument);
}

}  // namespace
