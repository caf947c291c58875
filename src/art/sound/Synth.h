#pragma once
// The voices every sound of the game is made of: square, triangle, sine-like and noise tones with
// a quick envelope, an optional pitch glide and simple filters, made whole into a mono sample buffer
// or a piece at a time as they play.
#include <compare>
#include <cstdint>
#include <vector>

namespace art {

enum class Wave : uint8_t { Square, Triangle, Sine, Noise };

struct Note {
    Wave wave = Wave::Square;
    float freq = 440;   // Hz; for noise, how often a new random value is taken (0: every sample)
    float freqEnd = 0;  // Hz at the end of the note (exponential glide); 0 keeps freq
    float duration = 0.1f;
    float attack = 0.003f;
    float decay = 0;        // time constant of the exponential fall after the attack; 0 holds the level
    float release = 0.01f;  // linear fade to silence at the end
    float level = 0.5f;
    float duty = 0.5f;     // square only
    float lowpass = 0;     // Hz, 0: off
    float lowpassEnd = 0;  // Hz at the end of the note (linear sweep); 0 keeps lowpass
    float highpass = 0;    // Hz, 0: off
    uint32_t seed = 1;     // noise

    friend auto operator<=>(const Note&, const Note&) = default;
};

constexpr int kSynthRate = 48000;

inline int64_t SecondsToSamples(double seconds) { return static_cast<int64_t>(seconds * kSynthRate + 0.5); }

// How many samples the note lasts.
int64_t NoteSampleCount(const Note& note);

// A note made a piece at a time, in order: every stage carries its state from one piece to the next,
// so the samples are exactly those of the whole note made at once, however it is cut. Nothing is held
// but that state, and nothing is allocated.
class NoteStream {
  public:
    // At the note's first sample; `note` must outlive the stream.
    explicit NoteStream(const Note& note);

    const Note& note() const { return *note_; }
    int64_t length() const { return length_; }
    // The index of the next sample to be made.
    int64_t position() const { return next_; }
    // Makes the next `count` samples (no more than are left) into `out`.
    void Render(int64_t count, float* out);
    // Moves to sample `to` (within the note) by making the samples before it into `scratch` (which
    // holds `scratchSize`) and dropping them; from the note's start again if `to` lies behind.
    void SeekTo(int64_t to, float* scratch, int64_t scratchSize);

  private:
    void Phases(int64_t from, int64_t count, float* out);
    void Oscillate(int64_t from, int64_t count, float* out);
    void Filter(int64_t count, float* buf);
    void Envelope(int64_t from, int64_t count, float* buf);

    const Note* note_;
    int64_t length_;
    int64_t next_ = 0;
    // A glide walks the pitch from sample to sample.
    bool steadyPitch_;
    float glide_ = 1;
    float phase_ = 0;
    float inc_ = 0;
    // Noise: the generator, the value it holds and the last phase (a wrap takes a new value).
    uint32_t noise_;
    float held_ = 0;
    float lastPhase_ = 0;
    // Filters.
    float lowpassCoefficient_ = 0;
    float lowpassStep_ = 0;
    float lowpassOut_ = 0;
    float highpassCoefficient_ = 0;
    float highpassLow_ = 0;
    // Envelope: its four interleaved decay chains, and where the attack and the closing fade lie.
    int64_t attack_;
    int64_t release_;
    float step4_ = 1;
    float env_[4] = {};
};

// The note on its own: its samples from its first to its last.
std::vector<float> RenderNote(const Note& note);

// Adds `source` into `buffer` from sample `start` on. With `wrap`, what runs past the end carries on
// at the beginning, so a buffer that loops has no seam; without it the buffer grows to hold it all.
void AddSamples(std::vector<float>& buffer, int64_t start, const std::vector<float>& source, bool wrap);

inline void AddNote(std::vector<float>& buffer, int64_t start, const Note& note, bool wrap = false) {
    AddSamples(buffer, start, RenderNote(note), wrap);
}

// Scales the buffer so that its largest magnitude is `peak`.
void Normalize(std::vector<float>& buffer, float peak);

}  // namespace art
