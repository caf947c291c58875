// The note cache hands out exactly what RenderNote makes, also for a note kept as the start of a longer
// one: a steady note's samples before its closing fade must not depend on its duration.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "art/sound/Synth.h"

namespace {

using art::Note;
using art::Wave;

std::vector<float> Flatten(const art::NoteSamples& s) {
    std::vector<float> out(s.head.begin(), s.head.end());
    out.insert(out.end(), s.tail.begin(), s.tail.end());
    return out;
}

// Bit for bit: the music's samples must come out the same however its notes are kept.
void ExpectSameBits(const std::vector<float>& got, const std::vector<float>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    EXPECT_EQ(std::memcmp(got.data(), want.data(), got.size() * sizeof(float)), 0) << what;
}

TEST(NoteCache, ShorterNotesMatchRenderingThemAlone) {
    struct Case {
        const char* name;
        Note longest;
        bool shares;  // whether the shorter ones can be kept as its start
    };
    const Case cases[] = {
        {"lead square",
         {.freq = 659.f,
          .duration = 0.54f,
          .attack = 0.004f,
          .decay = 0.6f,
          .release = 0.06f,
          .level = 0.3f,
          .lowpass = 4200},
         true},
        {"triangle, odd attack",
         {.wave = Wave::Triangle,
          .freq = 164.f,
          .duration = 0.415f,
          .attack = 0.0071f,
          .decay = 0.2f,
          .release = 0.06f,
          .level = 0.12f},
         true},
        {"sine, held level", {.wave = Wave::Sine, .freq = 880.f, .duration = 0.3f, .release = 0.02f}, true},
        {"filtered noise",
         {.wave = Wave::Noise,
          .freq = 0,
          .duration = 0.4f,
          .decay = 0.05f,
          .release = 0.03f,
          .lowpass = 7000,
          .highpass = 900,
          .seed = 29},
         true},
        {"glide",
         {.wave = Wave::Triangle, .freq = 150, .freqEnd = 45, .duration = 0.3f, .release = 0.03f},
         false},
        {"filter sweep",
         {.freq = 440, .duration = 0.3f, .release = 0.03f, .lowpass = 3000, .lowpassEnd = 300},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        art::NoteCache cache;
        const art::NoteSamples longest = cache.Get(c.longest);
        ExpectSameBits(Flatten(longest), art::RenderNote(c.longest), "longest");
        // Shorter by a whole step, by a few samples past the fade, and one whose fade reaches into the
        // longer note's (which must not be taken from it).
        for (float shorter : {0.125f, 0.25f, c.longest.release + 0.0001f, c.longest.release * 0.5f}) {
            Note n = c.longest;
            n.duration = c.longest.duration - shorter;
            const art::NoteSamples got = cache.Get(n);
            ExpectSameBits(Flatten(got), art::RenderNote(n), "shorter by " + std::to_string(shorter));
            const bool fadeClear = shorter > c.longest.release + 1e-5f;
            EXPECT_EQ(got.head.data() == longest.head.data(), c.shares && fadeClear)
                << "shorter by " << shorter << ": shares the longer note's samples";
        }
    }
}

}  // namespace
