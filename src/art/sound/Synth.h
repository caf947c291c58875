#pragma once
// The voices every sound of the game is made of: square, triangle, sine-like and noise tones with
// a quick envelope, an optional pitch glide and simple filters, added into a mono sample buffer.
#include <compare>
#include <cstdint>
#include <map>
#include <span>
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

// The note on its own: its samples from its first to its last.
std::vector<float> RenderNote(const Note& note);

// Adds `source` into `buffer` from sample `start` on. With `wrap`, what runs past the end carries on
// at the beginning, so a buffer that loops has no seam; without it the buffer grows to hold it all.
void AddSamples(std::vector<float>& buffer, int64_t start, const std::vector<float>& source, bool wrap);

inline void AddNote(std::vector<float>& buffer, int64_t start, const Note& note, bool wrap = false) {
    AddSamples(buffer, start, RenderNote(note), wrap);
}

// A rendered note: `head` followed by `tail` (empty for most notes).
struct NoteSamples {
    std::span<const float> head;
    std::span<const float> tail;
    int64_t size() const { return static_cast<int64_t>(head.size() + tail.size()); }
};

// Each distinct note rendered once: a tune plays the same notes again and again. A steady note that
// differs from a longer one already here only in its duration is that note's samples up to its own
// closing fade, so it keeps only the fade; ask for the longest of such notes first.
class NoteCache {
  public:
    // The note's samples, exactly as RenderNote makes them; valid while the cache lives.
    NoteSamples Get(const Note& note);

  private:
    struct Entry {
        std::vector<float> own;                      // the whole note, or the closing fade of a shared one
        const std::vector<float>* shared = nullptr;  // the longer note this one starts as
        size_t sharedLength = 0;                     // how much of it
    };
    static NoteSamples View(const Entry& e);
    // A whole note here whose samples before its fade begin with those of `note` (`length` long).
    const std::vector<float>* LongerOf(const Note& note, int64_t length) const;

    std::map<Note, Entry> notes_;
};

// Scales the buffer so that its largest magnitude is `peak`.
void Normalize(std::vector<float>& buffer, float peak);

}  // namespace art
