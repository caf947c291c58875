/*
 * Writes the game's background loop as notes and hands it over as a clip that makes its samples
 * during playback. Drum, bass and arpeggio parts are built as patterns one bar long, registered
 * once with a Score and placed again in the bars that use them, while the melody's notes are
 * placed one by one. Positions are counted in steps, sixteen to a bar, and one helper turns them
 * into sample offsets. The Score sums in the order of placement, so reordering the calls can
 * change the samples in their last bits.
 */
#include "art/sound/MusicTrack.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "art/sound/Score.h"
#include "art/sound/Synth.h"

namespace art {

namespace {

constexpr double kStepSeconds = 0.125;  // a sixteenth at 120 bpm
constexpr int kStepsPerBar = 16;
constexpr int kBars = 16;
// The loop is scaled as a whole until its largest sample has this magnitude, so the note levels
// below only set the balance between the parts.
constexpr float kMusicPeak = 0.6f;

float Midi(int note) { return 440.f * std::pow(2.f, static_cast<float>(note - 69) / 12.f); }
// Counts from step 0 rather than adding up step lengths, so rounding to whole samples can't build
// up along the loop. Step 256, the end of the last bar, falls at 32 seconds.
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
    // The steps of a bar must add up to 16, as 2 + 2 + 4 + 2 + 2 + 4 do in the first. Nothing
    // checks this; a wrong sum would leave a gap or run into the next bar, though later bars would
    // keep their places.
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

using Pattern = Score::Pattern;

void Put(Pattern& b, int step, const Note& note) { b.Add(StepSample(step), note); }

// One bar of drums; the bridge adds a kick and doubles the hats.
Pattern DrumBar(bool bridge) {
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
    Pattern b;
    for (int step : {0, 8}) {
        Put(b, step, kick);
        Put(b, step, click);
    }
    if (bridge) Put(b, 10, kick);
    for (int step : {4, 12}) {
        Put(b, step, snare);
        Put(b, step, snareBody);
    }
    // Plain bars get hats on steps 2, 6, 10 and 14. In the bridge the loop visits 1 to 15 and the
    // test below drops 4, 8 and 12, which leaves twelve hats.
    for (int step = bridge ? 1 : 2; step < kStepsPerBar; step += bridge ? 1 : 4) {
        if (step % 4 == 0) continue;  // kick and snare have these
        Put(b, step, hat);
    }
    return b;
}

Pattern BassBar(const Chord& c) {
    // Semitones above the root, one for each eighth: 12 is the octave and 7 the fifth. Over the C
    // chord's root 48 this plays 48, 60, 48, 60, 55, 60, 48, 55.
    const std::array<int, 8> pattern{0, 12, 0, 12, 7, 12, 0, 7};
    Pattern b;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A little longer than an eighth, so each note runs into the next.
        Put(b, static_cast<int>(2 * i),
            {.wave = Wave::Triangle,
             .freq = Midi(c.bassRoot + pattern[i]),
             .duration = 0.3f,
             .attack = 0.003f,
             .decay = 0.2f,
             .release = 0.06f,
             .level = 0.55f});
    }
    return b;
}

Pattern ArpBar(const Chord& c) {
    Pattern b;
    for (int step = 0; step < kStepsPerBar; ++step) {
        // Runs through the chord's four notes once per beat, an octave above where the table has
        // them, so C starts at 72. At 0.1 seconds a note ends before the next step at 0.125, which
        // keeps the line detached.
        Put(b, step,
            {.freq = Midi(c.arp[static_cast<size_t>(step % 4)] + 12),
             .duration = 0.1f,
             .attack = 0.002f,
             .decay = 0.05f,
             .release = 0.02f,
             .level = 0.11f,
             .duty = 0.25f,
             .lowpass = 2600});
    }
    return b;
}

// A lead note: a soft square with a quiet triangle an octave below, ringing a little into the next.
std::array<Note, 2> LeadVoices(const MelodyNote& n) {
    const float length = static_cast<float>(n.steps * kStepSeconds) + 0.04f;
    const float hz = Midi(n.midi);
    return {{{.freq = hz,
              .duration = length,
              .attack = 0.004f,
              .decay = 0.6f,
              .release = 0.06f,
              .level = 0.3f,
              .lowpass = 4200},
             {.wave = Wave::Triangle,
              .freq = hz * 0.5f,
              .duration = length,
              .attack = 0.004f,
              .decay = 0.6f,
              .release = 0.06f,
              .level = 0.12f}}};
}

// The step counts from the start of the loop, not of the bar. Rests must be filtered out by the
// caller, since -1 would turn into a real, very low pitch.
void AddMelodyNote(Score& score, int step, const MelodyNote& n) {
    for (const Note& voice : LeadVoices(n)) score.PlaceNote(voice, StepSample(step));
}

}  // namespace

engine::AudioClipPtr SynthesizeMainTheme() {
    // Notes may ring past this length: the last one starts at 31.75 seconds, lasts 0.29 and so
    // puts its final 40 ms at the start of the loop.
    auto score = std::make_shared<Score>(StepSample(kBars * kStepsPerBar));
    const Score::PatternId drums = score->Add(DrumBar(false));
    const Score::PatternId bridgeDrums = score->Add(DrumBar(true));
    std::array<Score::PatternId, kChords.size()> bass{}, arp{};
    for (size_t i = 0; i < kChords.size(); ++i) {
        bass[i] = score->Add(BassBar(kChords[i]));
        arp[i] = score->Add(ArpBar(kChords[i]));
    }
    for (int bar = 0; bar < kBars; ++bar) {
        const int64_t at = StepSample(bar * kStepsPerBar);
        const size_t chord = static_cast<size_t>(bar) % kChords.size();
        score->Place(IsBridge(bar) ? bridgeDrums : drums, at);
        score->Place(bass[chord], at);
        if (bar >= 4) score->Place(arp[chord], at);
        int step = bar * kStepsPerBar;
        for (const MelodyNote& n : Melody()[static_cast<size_t>(bar)]) {
            if (n.midi >= 0) AddMelodyNote(*score, step, n);
            // Rests move the position on too, or the notes after them would come early.
            step += n.steps;
        }
    }
    // Made as it plays: neither the track nor its notes are held as samples.
    return MakeScoreClip("BGM_MAIN", std::move(score), kMusicPeak);
}

}  // namespace art
