#include "art/sound/MusicTrack.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <span>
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

// Notes at offsets, summed in their order: one bar of one part, or a single melody note. Kept as a
// list rather than a buffer, so that only the part of the track being made needs memory.
class Pattern {
  public:
    void Add(int64_t at, NoteSamples note) {
        pieces_.push_back({note, at});
        length_ = std::max(length_, at + note.size());
    }
    int64_t length() const { return length_; }
    // Adds samples [from, from + count) of the pattern into `out`, each the sum of the notes in their
    // order added as one value, as from a buffer of the whole pattern. `scratch` holds `count` values.
    void AddTo(int64_t from, int64_t count, float* __restrict out, float* __restrict scratch) const {
        if (pieces_.size() == 1) {  // a lone note is its own sum
            AddPiece(pieces_.front(), from, count, out);
            return;
        }
        std::fill(scratch, scratch + count, 0.f);
        for (const Piece& p : pieces_) AddPiece(p, from, count, scratch);
        for (int64_t i = 0; i < count; ++i) out[i] += scratch[i];
    }

  private:
    struct Piece {
        NoteSamples samples;  // held by the note cache
        int64_t at;
    };
    static void AddPiece(const Piece& p, int64_t from, int64_t count, float* __restrict out) {
        AddSpan(p.samples.head, p.at, from, count, out);
        AddSpan(p.samples.tail, p.at + static_cast<int64_t>(p.samples.head.size()), from, count, out);
    }
    // Adds the part of `samples` (starting at pattern sample `at`) that lies in [from, from + count).
    static void AddSpan(std::span<const float> samples, int64_t at, int64_t from, int64_t count,
                        float* __restrict out) {
        const int64_t lo = std::max(from, at);
        const int64_t hi = std::min(from + count, at + static_cast<int64_t>(samples.size()));
        if (lo >= hi) return;
        const float* __restrict src = samples.data() + (lo - at);
        float* __restrict dst = out + (lo - from);
        for (int64_t i = 0; i < hi - lo; ++i) dst[i] += src[i];
    }

    std::vector<Piece> pieces_;
    int64_t length_ = 0;
};

// Adds a cached note into a pattern.
void Put(Pattern& b, int step, const Note& note, NoteCache& cache) {
    b.Add(StepSample(step), cache.Get(note));
}

// One bar of drums; the bridge adds a kick and doubles the hats.
Pattern DrumBar(bool bridge, NoteCache& cache) {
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

Pattern BassBar(const Chord& c, NoteCache& cache) {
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
             .level = 0.55f},
            cache);
    }
    return b;
}

Pattern ArpBar(const Chord& c, NoteCache& cache) {
    Pattern b;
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

// The whole loop: patterns placed at sample offsets, in the order they are summed. Each wraps round the
// end, so what rings past the last bar sounds at the start of the first and the loop has no seam.
class Track {
  public:
    explicit Track(int64_t size) : size_(size) {}
    void Place(const Pattern& p, int64_t start) { placements_.push_back({&p, start}); }
    // A pattern of its own for one note, kept as long as the track.
    void PlaceNote(NoteSamples note, int64_t start) {
        notes_.emplace_back().Add(0, note);
        Place(notes_.back(), start);
    }
    int64_t size() const { return size_; }

    // Samples [from, from + count) of the track; `scratch` holds at least `count` values.
    void Render(int64_t from, int64_t count, float* out, float* scratch) const {
        std::fill(out, out + count, 0.f);
        for (const Placement& p : placements_) {
            int64_t at = p.start % size_;
            if (at < 0) at += size_;
            // Lap m puts pattern samples [m * size - at, (m + 1) * size - at) at track samples [0, size).
            for (int64_t lap = 0; lap * size_ - at < p.pattern->length(); ++lap) {
                const int64_t first = std::max<int64_t>(0, lap * size_ - at);  // pattern sample at `lo`
                const int64_t lo = std::max(from, at + first - lap * size_);
                const int64_t hi = std::min({from + count, size_, at + p.pattern->length() - lap * size_});
                if (lo >= hi) continue;
                p.pattern->AddTo(lo - at + lap * size_, hi - lo, out + (lo - from), scratch);
            }
        }
    }

  private:
    struct Placement {
        const Pattern* pattern;
        int64_t start;
    };
    int64_t size_;
    std::vector<Placement> placements_;
    std::deque<Pattern> notes_;
};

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

void AddMelodyNote(Track& track, int step, const MelodyNote& n, NoteCache& cache) {
    for (const Note& voice : LeadVoices(n)) track.PlaceNote(cache.Get(voice), StepSample(step));
}

// Renders the lead's notes longest first, so that the cache keeps a shorter note of the same pitch as
// the start of a longer one.
void RenderLeadLongestFirst(NoteCache& cache) {
    std::vector<MelodyNote> notes;
    for (const Bar& bar : Melody())
        for (const MelodyNote& n : bar)
            if (n.midi >= 0) notes.push_back(n);
    std::stable_sort(notes.begin(), notes.end(),
                     [](const MelodyNote& a, const MelodyNote& b) { return a.steps > b.steps; });
    for (const MelodyNote& n : notes)
        for (const Note& voice : LeadVoices(n)) cache.Get(voice);
}

}  // namespace

engine::AudioClipPtr SynthesizeMainTheme() {
    Track track(StepSample(kBars * kStepsPerBar));
    NoteCache cache;
    RenderLeadLongestFirst(cache);
    const Pattern drums = DrumBar(false, cache);
    const Pattern bridgeDrums = DrumBar(true, cache);
    std::array<Pattern, kChords.size()> bass, arp;
    for (size_t i = 0; i < kChords.size(); ++i) {
        bass[i] = BassBar(kChords[i], cache);
        arp[i] = ArpBar(kChords[i], cache);
    }
    for (int bar = 0; bar < kBars; ++bar) {
        const int64_t at = StepSample(bar * kStepsPerBar);
        const size_t chord = static_cast<size_t>(bar) % kChords.size();
        track.Place(IsBridge(bar) ? bridgeDrums : drums, at);
        track.Place(bass[chord], at);
        if (bar >= 4) track.Place(arp[chord], at);
        int step = bar * kStepsPerBar;
        for (const MelodyNote& n : Melody()[static_cast<size_t>(bar)]) {
            if (n.midi >= 0) AddMelodyNote(track, step, n, cache);
            step += n.steps;
        }
    }

    // Made a window at a time, twice: once for the peak to normalize to, once into the 16-bit clip.
    // The float track as a whole is never held.
    constexpr int64_t kWindow = 4096;
    std::vector<float> window(kWindow), scratch(kWindow);
    float peak = 0;
    for (int64_t from = 0; from < track.size(); from += kWindow) {
        const int64_t count = std::min(kWindow, track.size() - from);
        track.Render(from, count, window.data(), scratch.data());
        for (int64_t i = 0; i < count; ++i) peak = std::max(peak, std::fabs(window[static_cast<size_t>(i)]));
    }
    const float gain = peak > 0 ? kMusicPeak / peak : 1.f;
    std::vector<int16_t> pcm(static_cast<size_t>(track.size()));
    for (int64_t from = 0; from < track.size(); from += kWindow) {
        const int64_t count = std::min(kWindow, track.size() - from);
        track.Render(from, count, window.data(), scratch.data());
        for (int64_t i = 0; i < count; ++i)
            pcm[static_cast<size_t>(from + i)] =
                engine::AudioClip::ToPcm16(window[static_cast<size_t>(i)] * gain);
    }
    return engine::MakeAudioClip("BGM_MAIN", 1, std::move(pcm));
}

}  // namespace art
