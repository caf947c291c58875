#include "art/sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr float kTwoPi = 6.28318530718f;

int64_t NoteLength(const Note& note) { return std::max<int64_t>(1, SecondsToSamples(note.duration)); }
int64_t ReleaseLength(const Note& note, int64_t length) {
    return std::clamp<int64_t>(SecondsToSamples(note.release), 1, length);
}

// sin(2 pi phase) for phase in [0, 1), to within a fraction of a percent: plenty for soft tones.
float FastSine(float phase) {
    const float p = 1.f - 2.f * phase;  // sin(2 pi phase) = sin(pi p)
    float y = 4.f * p * (1.f - std::fabs(p));
    return 0.225f * (y * std::fabs(y) - y) + y;
}

// Removes most of the aliasing of a hard edge: the residual of a band-limited step.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

float OnePoleCoefficient(float hz) { return 1.f - std::exp(-kTwoPi * hz / kSynthRate); }

class NoiseSource {
  public:
    explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<int32_t>(state_)) * (1.f / 2147483648.f);
    }

  private:
    uint32_t state_;
};

// The phase of every sample, in [0, 1). A steady pitch computes each sample on its own (no chain
// from one sample to the next, which is what makes long notes cheap); a glide walks the pitch.
void Phases(const Note& note, int64_t n, float* out) {
    const float endFreq = note.freqEnd > 0 ? note.freqEnd : note.freq;
    if (endFreq == note.freq) {
        const double inc = static_cast<double>(note.freq) / kSynthRate;
        for (int64_t i = 0; i < n; ++i) {
            const double p = static_cast<double>(i) * inc;
            out[i] = static_cast<float>(p - static_cast<double>(static_cast<int64_t>(p)));
        }
        return;
    }
    const float glide = std::pow(endFreq / std::max(note.freq, 1e-3f), 1.f / static_cast<float>(n));
    float inc = note.freq / kSynthRate;
    float phase = 0;
    for (int64_t i = 0; i < n; ++i) {
        out[i] = phase;
        phase += inc;
        if (phase >= 1.f) phase -= 1.f;
        inc *= glide;
    }
}

// The raw oscillator, before filters and envelope.
void Oscillate(const Note& note, int64_t n, float* out) {
    Phases(note, n, out);
    switch (note.wave) {
        case Wave::Square: {
            // PolyBLEP needs the phase step; a glide changes it slowly enough to take the average.
            const float endFreq = note.freqEnd > 0 ? note.freqEnd : note.freq;
            const float inc = 0.5f * (note.freq + endFreq) / kSynthRate;
            for (int64_t i = 0; i < n; ++i) {
                const float phase = out[i];
                float v = phase < note.duty ? 1.f : -1.f;
                v += PolyBlep(phase, inc);
                float fall = phase - note.duty;
                if (fall < 0) fall += 1.f;
                out[i] = v - PolyBlep(fall, inc);
            }
            break;
        }
        case Wave::Triangle:
            for (int64_t i = 0; i < n; ++i) out[i] = 2.f * std::fabs(2.f * out[i] - 1.f) - 1.f;
            break;
        case Wave::Sine:
            for (int64_t i = 0; i < n; ++i) out[i] = FastSine(out[i]);
            break;
        case Wave::Noise: {
            NoiseSource noise(note.seed);
            float held = noise.Next();
            float last = 0;
            for (int64_t i = 0; i < n; ++i) {
                // A new value each sample, or each time the phase wraps (pitched noise).
                if (note.freq <= 0 || out[i] < last) held = noise.Next();
                last = out[i];
                out[i] = held;
            }
            break;
        }
    }
}

void Filter(const Note& note, int64_t n, float* buf) {
    if (note.lowpass > 0) {
        float a = OnePoleCoefficient(note.lowpass);
        const float end = note.lowpassEnd > 0 ? OnePoleCoefficient(note.lowpassEnd) : a;
        const float step = (end - a) / static_cast<float>(n);
        float y = 0;
        for (int64_t i = 0; i < n; ++i) {
            y += a * (buf[i] - y);
            buf[i] = y;
            a += step;
        }
    }
    if (note.highpass > 0) {
        const float a = OnePoleCoefficient(note.highpass);
        float low = 0;
        for (int64_t i = 0; i < n; ++i) {
            low += a * (buf[i] - low);
            buf[i] -= low;
        }
    }
}

// Attack ramp, exponential decay and the closing fade, in place.
void Envelope(const Note& note, int64_t n, float* buf) {
    const int64_t attack = std::min<int64_t>(n, std::max<int64_t>(1, SecondsToSamples(note.attack)));
    const int64_t release = ReleaseLength(note, n);
    const float decayStep = note.decay > 0 ? std::exp(-1.f / (note.decay * kSynthRate)) : 1.f;
    for (int64_t i = 0; i < attack; ++i)
        buf[i] *= note.level * static_cast<float>(i) / static_cast<float>(attack);
    // Four interleaved chains of the decay, so one multiply need not wait for the last.
    const float step4 = decayStep * decayStep * decayStep * decayStep;
    float env[4] = {note.level, note.level * decayStep, note.level * decayStep * decayStep,
                    note.level * decayStep * decayStep * decayStep};
    int64_t i = attack;
    for (; i + 4 <= n; i += 4) {
        for (int k = 0; k < 4; ++k) {
            buf[i + k] *= env[k];
            env[k] *= step4;
        }
    }
    for (int k = 0; i < n; ++i, ++k) buf[i] *= env[k];
    for (int64_t j = n - release; j < n; ++j)
        buf[j] *= static_cast<float>(n - 1 - j) / static_cast<float>(release);
}

}  // namespace

std::vector<float> RenderNote(const Note& note) {
    const int64_t n = NoteLength(note);
    std::vector<float> voice(static_cast<size_t>(n));
    Oscillate(note, n, voice.data());
    Filter(note, n, voice.data());
    Envelope(note, n, voice.data());
    return voice;
}

void AddSamples(std::vector<float>& buffer, int64_t start, const std::vector<float>& source, bool wrap) {
    const auto n = static_cast<int64_t>(source.size());
    if (!wrap && static_cast<int64_t>(buffer.size()) < start + n)
        buffer.resize(static_cast<size_t>(start + n), 0.f);
    const auto size = static_cast<int64_t>(buffer.size());
    if (size == 0) return;
    int64_t at = start % size;
    if (at < 0) at += size;
    for (int64_t done = 0; done < n;) {
        const int64_t run = std::min(n - done, size - at);
        float* dst = buffer.data() + at;
        const float* src = source.data() + done;
        for (int64_t i = 0; i < run; ++i) dst[i] += src[i];
        done += run;
        at = 0;
    }
}

namespace {

// Whether every sample before the closing fade is independent of the duration: no glide and no filter
// sweep (both spread over the whole note), and room for the attack and the fade.
bool Steady(const Note& note) {
    const int64_t n = NoteLength(note);
    return (note.freqEnd <= 0 || note.freqEnd == note.freq) &&
           (note.lowpassEnd <= 0 || note.lowpassEnd == note.lowpass) &&
           std::max<int64_t>(1, SecondsToSamples(note.attack)) <= n && SecondsToSamples(note.release) <= n;
}

}  // namespace

NoteSamples NoteCache::View(const Entry& e) {
    if (!e.shared) return {e.own, {}};
    return {std::span<const float>(e.shared->data(), e.sharedLength), e.own};
}

const std::vector<float>* NoteCache::LongerOf(const Note& note, int64_t length) const {
    if (!Steady(note)) return nullptr;
    for (const auto& [other, e] : notes_) {
        Note same = other;
        same.duration = note.duration;
        // Its own fade must begin no earlier than this note ends: this note's samples, fade and all,
        // are made from plain ones.
        if (!e.shared && same == note &&
            static_cast<int64_t>(e.own.size()) - ReleaseLength(other, NoteLength(other)) >= length)
            return &e.own;
    }
    return nullptr;
}

NoteSamples NoteCache::Get(const Note& note) {
    auto it = notes_.find(note);
    if (it != notes_.end()) return View(it->second);
    Entry e;
    const int64_t n = NoteLength(note);
    const int64_t release = ReleaseLength(note, n);
    if (const std::vector<float>* longer = LongerOf(note, n)) {
        // The same closing fade as Envelope's, on the longer note's samples before its own fade.
        e.shared = longer;
        e.sharedLength = static_cast<size_t>(n - release);
        e.own.resize(static_cast<size_t>(release));
        for (int64_t j = n - release; j < n; ++j)
            e.own[static_cast<size_t>(j - (n - release))] =
                (*longer)[static_cast<size_t>(j)] *
                (static_cast<float>(n - 1 - j) / static_cast<float>(release));
    } else {
        e.own = RenderNote(note);
    }
    return View(notes_.emplace(note, std::move(e)).first->second);
}

void Normalize(std::vector<float>& buffer, float peak) {
    // Eight running maxima, so the scan is not one long chain of comparisons.
    float lanes[8] = {};
    size_t i = 0;
    for (; i + 8 <= buffer.size(); i += 8)
        for (size_t k = 0; k < 8; ++k) {
            const float m = std::fabs(buffer[i + k]);
            lanes[k] = m > lanes[k] ? m : lanes[k];
        }
    float max = 0;
    for (; i < buffer.size(); ++i) max = std::max(max, std::fabs(buffer[i]));
    for (float m : lanes) max = std::max(max, m);
    if (max <= 0) return;
    const float k = peak / max;
    for (float& s : buffer) s *= k;
}

}  // namespace art
