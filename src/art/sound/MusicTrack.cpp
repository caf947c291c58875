#include "art/sound/MusicTrack.h"

#include <array>
#include <cmath>
#include <vector>

#include "art/sound/Synth.h"

namespace art {

namespace {

constexpr double kStepSeconds = 0.125;  // a sixteenth at 120 bpm
constexpr int kStepsPerBar = 16;
constexpr int kBars = 16;
constexpr float kMusicPeak = 0.6f;

float Midi(int note) { return 440.f * std::pow(2.f, static_cast<float>(note - 69) / 12.f); }
int64_t StepSample(int step) { return SecondsToSamples(step * kStepSeconds); }

struct MelodyNote {
    int midi;  // -1: rest
    int steps;
};
using Bar = std::vector<MelodyNote>;

// I - vi - IV - V in C, one chord a bar.
struct Chord {
    int bassRoot;
    std::array<int, 4> arp;
};
constexpr std::array<Chord, 4> kChords{{
    {48, {60, 64, 67, 72}},  // C
    {45, {60, 64, 69, 72}},  // Am
    {41, {60, 65, 69, 72}},  // F
    {43, {59, 62, 67, 71}},  // G
}};

// Sections A, A', B, A''; the last bar climbs back into the first.
const std::array<Bar, kBars>& Melody() {
    static const std::array<Bar, kBars> bars{{
        {{76, 2}, {79, 2}, {84, 4}, {83, 2}, {79, 2}, {76, 4}},
        {{81, 4}, {79, 2}, {76, 2}, {72, 4}, {76, 4}},
        {{77, 2}, {81, 2}, {84, 4}, {81, 2}, {77, 2}, {72, 4}},
        {{79, 2}, {83, 2}, {86, 4}, {83, 2}, {79, 2}, {74, 2}, {71, 2}},
        {{84, 2}, {83, 2}, {79, 2}, {76, 2}, {79, 4}, {84, 4}},
        {{81, 2}, {84, 2}, {88, 4}, {84, 2}, {81, 2}, {76, 4}},
        {{77, 2}, {81, 2}, {84, 2}, {89, 2}, {88, 4}, {84, 4}},
        {{86, 4}, {83, 4}, {79, 2}, {81, 2}, {83, 4}},
        {{88, 3}, {86, 3}, {84, 2}, {79, 4}, {84, 4}},
        {{84, 3}, {83, 3}, {81, 2}, {76, 4}, {81, 4}},
        {{81, 3}, {79, 3}, {77, 2}, {72, 4}, {77, 4}},
        {{79, 2}, {81, 2}, {83, 2}, {84, 2}, {86, 4}, {-1, 4}},
        {{76, 2}, {79, 2}, {84, 4}, {83, 2}, {79, 2}, {76, 4}},
        {{81, 4}, {79, 2}, {76, 2}, {72, 4}, {76, 4}},
        {{77, 2}, {81, 2}, {84, 4}, {81, 2}, {77, 2}, {72, 4}},
        {{83, 2}, {86, 2}, {91, 4}, {86, 2}, {83, 2}, {79, 2}, {74, 2}},
    }};
    return bars;
}

bool IsBridge(int bar) { return bar >= 8 && bar < 12; }

// Adds a cached note into a pattern that grows to hold it.
void Put(std::vector<float>& b, int step, const Note& note, NoteCache& cache) {
    AddSamples(b, StepSample(step), cache.Get(note), false);
}

// One bar of drums; the bridge adds a kick and doubles the hats.
std::vector<float> DrumBar(bool bridge, NoteCache& cache) {
    const Note kick{.wave = Wave::Triangle,
                    .freq = 150,
                    .freqEnd = 45,
                    .duration = 0.16f,
                    .attack = 0.001f,
                    .decay = 0.07f,
                    .release = 0.03f,
                    .level = 0.8f};
    const Note click{.wave = Wave::Noise,
                     .freq = 0,
                     .duration = 0.012f,
                     .attack = 0.0005f,
                     .decay = 0.004f,
                     .release = 0.005f,
                     .level = 0.25f,
                     .lowpass = 3000,
                     .seed = 17};
    const Note snare{.wave = Wave::Noise,
                     .freq = 0,
                     .duration = 0.16f,
                     .attack = 0.001f,
                     .decay = 0.06f,
                     .release = 0.03f,
                     .level = 0.35f,
                     .lowpass = 7000,
                     .highpass = 900,
                     .seed = 29};
    const Note snareBody{.wave = Wave::Triangle,
                         .freq = 190,
                         .freqEnd = 150,
                         .duration = 0.08f,
                         .attack = 0.001f,
                         .decay = 0.03f,
                         .release = 0.02f,
                         .level = 0.3f};
    const Note hat{.wave = Wave::Noise,
                   .freq = 0,
                   .duration = 0.04f,
                   .attack = 0.0005f,
                   .decay = 0.012f,
                   .release = 0.01f,
                   .level = 0.14f,
                   .highpass = 7000,
                   .seed = 41};
    std::vector<float> b;
    for (int step : {0, 8}) {
        Put(b, step, kick, cache);
        Put(b, step, click, cache);
    }
    if (bridge) Put(b, 10, kick, cache);
    for (int step : {4, 12}) {
        Put(b, step, snare, cache);
        Put(b, step, snareBody, cache);
    }
    for (int step = bridge ? 1 : 2; step < kStepsPerBar; step += bridge ? 1 : 4) {
        if (step % 4 == 0) continue;  // kick and snare have these
        Put(b, step, hat, cache);
    }
    return b;
}

std::vector<float> BassBar(const Chord& c, NoteCache& cache) {
    const std::array<int, 8> pattern{0, 12, 0, 12, 7, 12, 0, 7};
    std::vector<float> b;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A little longer than an eighth, so each note runs into the next.
        Put(b, static_cast<int>(2 * i),
            {.wave = Wave::Triangle,
             .freq = Midi(c.bassRoot + pattern[i]),
             .duration = 0.3f,
             .attack = 0.003f,
             .decay = 0.2f,
             .release = 0.06f,
             .level = 0.55f},
            cache);
    }
    return b;
}

std::vector<float> ArpBar(const Chord& c, NoteCache& cache) {
    std::vector<float> b;
    for (int step = 0; step < kStepsPerBar; ++step) {
        Put(b, step,
            {.freq = Midi(c.arp[static_cast<size_t>(step % 4)] + 12),
             .duration = 0.1f,
             .attack = 0.002f,
             .decay = 0.05f,
             .release = 0.02f,
             .level = 0.11f,
             .duty = 0.25f,
             .lowpass = 2600},
            cache);
    }
    return b;
}

// A lead note: a soft square with a quiet triangle an octave below, ringing a little into the next.
void AddMelodyNote(std::vector<float>& track, int step, const MelodyNote& n, NoteCache& cache) {
    const float length = static_cast<float>(n.steps * kStepSeconds) + 0.04f;
    const float hz = Midi(n.midi);
    AddSamples(track, StepSample(step),
               cache.Get({.freq = hz,
                          .duration = length,
                          .attack = 0.004f,
                          .decay = 0.6f,
                          .release = 0.06f,
                          .level = 0.3f,
                          .lowpass = 4200}),
               true);
    AddSamples(track, StepSample(step),
               cache.Get({.wave = Wave::Triangle,
                          .freq = hz * 0.5f,
                          .duration = length,
                          .attack = 0.004f,
                          .decay = 0.6f,
                          .release = 0.06f,
                          .level = 0.12f}),
               true);
}

}  // namespace

engine::AudioClipPtr SynthesizeMainTheme() {
    std::vector<float> track(static_cast<size_t>(StepSample(kBars * kStepsPerBar)), 0.f);
    NoteCache cache;
    const std::vector<float> drums = DrumBar(false, cache);
    const std::vector<float> bridgeDrums = DrumBar(true, cache);
    std::array<std::vector<float>, kChords.size()> bass, arp;
    for (size_t i = 0; i < kChords.size(); ++i) {
        bass[i] = BassBar(kChords[i], cache);
        arp[i] = ArpBar(kChords[i], cache);
    }

    // Everything wraps: what rings past the end of the last bar sounds at the start of the first.
    for (int bar = 0; bar < kBars; ++bar) {
        const int64_t at = StepSample(bar * kStepsPerBar);
        const size_t chord = static_cast<size_t>(bar) % kChords.size();
        AddSamples(track, at, IsBridge(bar) ? bridgeDrums : drums, true);
        AddSamples(track, at, bass[chord], true);
        if (bar >= 4) AddSamples(track, at, arp[chord], true);
        int step = bar * kStepsPerBar;
        for (const MelodyNote& n : Melody()[static_cast<size_t>(bar)]) {
            if (n.midi >= 0) AddMelodyNote(track, step, n, cache);
            step += n.steps;
        }
    }
    Normalize(track, kMusicPeak);
    return engine::MakeAudioClip("BGM_MAIN", 1, engine::ToPcm16(track));
}

}  // namespace art
