// A score made as it plays gives exactly the samples of the same score summed whole into one buffer,
// however it is read: in order, across the loop point, or from any seek.
#include "art/sound/Score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "art/sound/MusicTrack.h"
#include "engine/audio/PlaybackScript.h"

namespace {

using art::Note;
using art::Score;
using art::Wave;

// What the score is made of, kept for the plain rendering.
struct Placed {
    std::vector<std::pair<int64_t, Note>> pattern;
    int64_t start;
};

// The plain way: each pattern summed whole into its own buffer, each added round the loop in turn.
std::vector<int16_t> RenderWhole(int64_t size, const std::vector<Placed>& placed, float peak) {
    std::vector<float> loop(static_cast<size_t>(size));
    for (const Placed& p : placed) {
        std::vector<float> pattern;
        for (const auto& [at, note] : p.pattern) art::AddNote(pattern, at, note);
        art::AddSamples(loop, p.start, pattern, true);
    }
    float largest = 0;
    for (float s : loop) largest = std::max(largest, std::fabs(s));
    std::vector<int16_t> out;
    for (float s : loop) out.push_back(engine::AudioClip::ToPcm16(s * (peak / largest)));
    return out;
}

engine::AudioClipPtr MakeClip(int64_t size, const std::vector<Placed>& placed, float peak) {
    auto score = std::make_shared<Score>(size);
    for (const Placed& p : placed) {
        if (p.pattern.size() == 1 && p.pattern[0].first == 0) {
            score->PlaceNote(p.pattern[0].second, p.start);
            continue;
        }
        Score::Pattern pattern;
        for (const auto& [at, note] : p.pattern) pattern.Add(at, note);
        score->Place(score->Add(pattern), p.start);
    }
    return art::MakeScoreClip("score", std::move(score), peak);
}

// Reads through one cursor, `count` frames at a time from each start in turn.
std::vector<int16_t> ReadAt(engine::SampleCursor& cursor, int64_t from, int64_t count) {
    std::vector<int16_t> out(static_cast<size_t>(count));
    cursor.Read(from, count, out.data());
    return out;
}

void ExpectWindow(const std::vector<int16_t>& got, const std::vector<int16_t>& want, int64_t from,
                  const std::string& what) {
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], want[static_cast<size_t>(from) + i]) << what << ": frame " << from + i;
}

// A few thousand samples with notes that overlap, patterns placed twice and wrapping round the end
// (from a start past it, and before it), a shared pattern longer than the gaps between its uses.
std::vector<Placed> SmallScore() {
    const Note bass{.wave = Wave::Triangle, .freq = 110, .duration = 0.03f, .decay = 0.01f, .level = 0.5f};
    const Note hat{
        .wave = Wave::Noise, .freq = 0, .duration = 0.01f, .decay = 0.003f, .highpass = 6000, .seed = 7};
    const Note lead{.freq = 660, .freqEnd = 700, .duration = 0.05f, .decay = 0.04f, .lowpass = 3000};
    const Note pad{.wave = Wave::Sine, .freq = 330, .duration = 0.07f, .release = 0.02f, .level = 0.2f};
    const std::vector<std::pair<int64_t, Note>> groove{{0, bass}, {300, hat}, {600, hat}, {900, bass}};
    return {{groove, 0},
            {groove, 1500},
            {groove, 3600},
            {{{0, lead}}, 400},
            {{{0, pad}}, 2500},
            {{{0, pad}}, -700},
            {{{0, lead}}, 4000 + 3900},
            {{{10, hat}, {0, lead}}, 2000}};
}

TEST(Score, StreamsThePlainSumOfItsPatterns) {
    constexpr int64_t kSize = 4000;
    const std::vector<Placed> placed = SmallScore();
    const std::vector<int16_t> want = RenderWhole(kSize, placed, 0.6f);
    const engine::AudioClipPtr clip = MakeClip(kSize, placed, 0.6f);
    ASSERT_TRUE(clip->isGenerated());
    ASSERT_EQ(clip->frames(), kSize);
    std::vector<int16_t> all(static_cast<size_t>(kSize));
    clip->ReadPcm16(0, kSize, all.data());
    ExpectWindow(all, want, 0, "whole");

    struct Read {
        int64_t from, count;
    };
    const Read reads[] = {
        {3000, 1000}, {0, 700},     // in order across the loop point: the notes ringing past it go on
        {700, 1},     {701, 3},     // on in small steps
        {3500, 200},  {100, 2000},  // a seek forward, then back into notes that are sounding
        {0, kSize},   {3999, 1},   {1234, 2766}};
    auto cursor = clip->NewCursor();
    for (const Read& r : reads)
        ExpectWindow(ReadAt(*cursor, r.from, r.count), want, r.from, "read from " + std::to_string(r.from));
}

// The music: windows read from random starts give what one read of the whole track gives, and so
// does reading on round the loop point.
TEST(Score, TheMusicReadsTheSameFromAnyStart) {
    const engine::AudioClipPtr music = art::SynthesizeMainTheme();
    ASSERT_TRUE(music->isGenerated());
    const int64_t n = music->frames();
    std::vector<int16_t> whole(static_cast<size_t>(n));
    music->ReadPcm16(0, n, whole.data());

    auto cursor = music->NewCursor();
    std::mt19937 random(5);
    for (int k = 0; k < 40; ++k) {
        const int64_t count = std::uniform_int_distribution<int64_t>(1, 3000)(random);
        const int64_t from = std::uniform_int_distribution<int64_t>(0, n - count)(random);
        ExpectWindow(ReadAt(*cursor, from, count), whole, from, "seek to " + std::to_string(from));
    }
    const int64_t tail = n - 20000;
    ExpectWindow(ReadAt(*cursor, tail, n - tail), whole, tail, "the end");
    ExpectWindow(ReadAt(*cursor, 0, 30000), whole, 0, "on round the loop");
}

// Through the mixer, the music made as it plays sounds exactly as its samples held would: started,
// paused, muted, looped round and started again.
TEST(Score, TheMusicMixesAsItsSamplesHeld) {
    const engine::AudioClipPtr music = art::SynthesizeMainTheme();
    const auto frames = static_cast<int>(music->frames());
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    music->ReadPcm16(0, frames, samples.data());
    const engine::AudioClipPtr held = engine::MakeAudioClip("held", 1, std::move(samples));
    using D = playback::Step::Do;
    const std::vector<playback::Step> steps = {{D::Loop, 0},         {D::Play, 30000}, {D::Pause, 500},
                                               {D::UnPause, frames}, {D::Mute, 5000},  {D::Unmute, 3000},
                                               {D::Play, 2000},      {D::Pause, 100},  {D::Play, 1000}};
    const std::vector<float> want = playback::Run(held, steps);
    const std::vector<float> got = playback::Run(music, steps);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(std::memcmp(&got[i], &want[i], sizeof(float)), 0) << "mixed sample " << i;
}

}  // namespace
