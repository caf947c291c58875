// A note made a piece at a time, or from a seek, is bit for bit the note made whole: the music is made
// this way as it plays, and must sound exactly as the note does on its own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "art/sound/Synth.h"

namespace {

using art::Note;
using art::Wave;

void ExpectSameBits(const std::vector<float>& got, const std::vector<float>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(std::memcmp(&got[i], &want[i], sizeof(float)), 0)
            << what << ": sample " << i << " is " << got[i] << ", not " << want[i];
}

struct Case {
    const char* name;
    Note note;
};
// Every wave, a glide, both filters and a sweep, held and decaying levels, and notes so short that
// the attack and the closing fade overlap or cover them whole.
const Case kCases[] = {
    {"lead square",
     {.freq = 659.f,
      .duration = 0.54f,
      .attack = 0.004f,
      .decay = 0.6f,
      .release = 0.06f,
      .level = 0.3f,
      .lowpass = 4200}},
    {"arp square, narrow duty",
     {.freq = 1046.5f,
      .duration = 0.1f,
      .attack = 0.002f,
      .decay = 0.05f,
      .release = 0.02f,
      .level = 0.11f,
      .duty = 0.25f,
      .lowpass = 2600}},
    {"triangle, odd attack",
     {.wave = Wave::Triangle,
      .freq = 164.f,
      .duration = 0.415f,
      .attack = 0.0071f,
      .decay = 0.2f,
      .release = 0.06f,
      .level = 0.12f}},
    {"sine, held level", {.wave = Wave::Sine, .freq = 880.f, .duration = 0.3f, .release = 0.02f}},
    {"filtered noise",
     {.wave = Wave::Noise,
      .freq = 0,
      .duration = 0.4f,
      .decay = 0.05f,
      .release = 0.03f,
      .lowpass = 7000,
      .highpass = 900,
      .seed = 29}},
    {"pitched noise", {.wave = Wave::Noise, .freq = 3000, .duration = 0.05f, .decay = 0.02f, .seed = 0}},
    {"kick glide",
     {.wave = Wave::Triangle,
      .freq = 150,
      .freqEnd = 45,
      .duration = 0.16f,
      .attack = 0.001f,
      .decay = 0.07f,
      .release = 0.03f,
      .level = 0.8f}},
    {"square glide up", {.freq = 220, .freqEnd = 880, .duration = 0.2f, .release = 0.01f, .highpass = 300}},
    {"filter sweep", {.freq = 440, .duration = 0.3f, .release = 0.03f, .lowpass = 3000, .lowpassEnd = 300}},
    {"fade over the whole note",
     {.wave = Wave::Sine, .freq = 500, .duration = 0.002f, .attack = 0.001f, .release = 0.01f}},
    {"attack over the whole note", {.freq = 300, .duration = 0.001f, .attack = 0.01f, .decay = 0.001f}},
    {"one sample", {.wave = Wave::Triangle, .freq = 100, .duration = 0}},
};

TEST(NoteStream, PiecesOfAnySizeMakeTheWholeNote) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> whole = art::RenderNote(c.note);
        ASSERT_EQ(static_cast<int64_t>(whole.size()), art::NoteSampleCount(c.note));
        // Sizes that cut the attack, the four decay chains and the fade at every offset.
        for (int64_t piece : {1, 2, 3, 5, 7, 64, 1023, 4096}) {
            art::NoteStream stream(c.note);
            std::vector<float> got(whole.size());
            for (int64_t at = 0; at < stream.length(); at += piece) {
                ASSERT_EQ(stream.position(), at);
                stream.Render(std::min(piece, stream.length() - at), got.data() + at);
            }
            ExpectSameBits(got, whole, "pieces of " + std::to_string(piece));
        }
    }
}

TEST(NoteStream, ASeekMakesTheRestOfTheNoteAsFromItsStart) {
    std::vector<float> scratch(100);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> whole = art::RenderNote(c.note);
        const int64_t n = static_cast<int64_t>(whole.size());
        art::NoteStream stream(c.note);
        // Forward past a scratch's worth, back to the start, back from the end, onto the last sample.
        for (int64_t to : {n / 3, int64_t{0}, n - 1, n / 2 + 1, n / 2, n - 1}) {
            stream.SeekTo(to, scratch.data(), static_cast<int64_t>(scratch.size()));
            ASSERT_EQ(stream.position(), to);
            std::vector<float> rest(static_cast<size_t>(n - to));
            stream.Render(n - to, rest.data());
            ExpectSameBits(rest, std::vector<float>(whole.begin() + to, whole.end()),
                           "from " + std::to_string(to));
        }
    }
}

}  // namespace
