#include "art/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// The noise generator: a xorshift on `state`, as a value in [-1, 1).
float NextNoise(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(static_cast<int32_t>(state)) * (1.f / 2147483648.f);
}

float EndFreq(const Note& note) { return note.freqEnd > 0 ? note.freqEnd : note.freq; }

}  // namespace

int64_t NoteSampleCount(const Note& note) { return NoteLength(note); }

NoteStream::NoteStream(const Note& note)
    : note_(&note),
      length_(NoteLength(note)),
      steadyPitch_(EndFreq(note) == note.freq),
      noise_(note.seed ? note.seed : 0x9E3779B9u),
      attack_(std::min<int64_t>(length_, std::max<int64_t>(1, SecondsToSamples(note.attack)))),
      release_(ReleaseLength(note, length_)) {
    if (!steadyPitch_) {
        glide_ = std::pow(EndFreq(note) / std::max(note.freq, 1e-3f), 1.f / static_cast<float>(length_));
        inc_ = note.freq / kSynthRate;
    }
    if (note.wave == Wave::Noise) held_ = NextNoise(noise_);
    if (note.lowpass > 0) {
        lowpassCoefficient_ = OnePoleCoefficient(note.lowpass);
        const float end = note.lowpassEnd > 0 ? OnePoleCoefficient(note.lowpassEnd) : lowpassCoefficient_;
        lowpassStep_ = (end - lowpassCoefficient_) / static_cast<float>(length_);
    }
    if (note.highpass > 0) highpassCoefficient_ = OnePoleCoefficient(note.highpass);
    const float decayStep = note.decay > 0 ? std::exp(-1.f / (note.decay * kSynthRate)) : 1.f;
    // Four interleaved chains of the decay, so one multiply need not wait for the last.
    step4_ = decayStep * decayStep * decayStep * decayStep;
    env_[0] = note.level;
    env_[1] = note.level * decayStep;
    env_[2] = note.level * decayStep * decayStep;
    env_[3] = note.level * decayStep * decayStep * decayStep;
}

void NoteStream::Render(int64_t count, float* out) {
    const int64_t from = next_;
    Oscillate(from, count, out);
    Filter(count, out);
    Envelope(from, count, out);
    next_ = from + count;
}

void NoteStream::SeekTo(int64_t to, float* scratch, int64_t scratchSize) {
    if (to < next_) *this = NoteStream(*note_);
    while (next_ < to) Render(std::min(to - next_, scratchSize), scratch);
}

// The phase of every sample, in [0, 1). A steady pitch computes each sample from its index alone (no
// chain from one sample to the next, which is what makes long notes cheap); a glide walks the pitch.
void NoteStream::Phases(int64_t from, int64_t count, float* out) {
    if (steadyPitch_) {
        const double inc = static_cast<double>(note_->freq) / kSynthRate;
        if (inc >= 0 && static_cast<double>(length_) * inc < 0x1p31 && length_ < INT32_MAX) {
            // The same values through 32-bit whole numbers, which run several samples at a time.
            const auto first = static_cast<int32_t>(from);
            for (int32_t i = 0; i < static_cast<int32_t>(count); ++i) {
                const double p = static_cast<double>(first + i) * inc;
                out[i] = static_cast<float>(p - static_cast<double>(static_cast<int32_t>(p)));
            }
            return;
        }
        for (int64_t i = 0; i < count; ++i) {
            const double p = static_cast<double>(from + i) * inc;
            out[i] = static_cast<float>(p - static_cast<double>(static_cast<int64_t>(p)));
        }
        return;
    }
    float phase = phase_;
    float inc = inc_;
    for (int64_t i = 0; i < count; ++i) {
        out[i] = phase;
        phase += inc;
        if (phase >= 1.f) phase -= 1.f;
        inc *= glide_;
    }
    phase_ = phase;
    inc_ = inc;
}

// The raw oscillator, before filters and envelope.
void NoteStream::Oscillate(int64_t from, int64_t count, float* out) {
    const Note& note = *note_;
    Phases(from, count, out);
    switch (note.wave) {
        case Wave::Square: {
            // PolyBLEP needs the phase step; a glide changes it slowly enough to take the average.
            const float inc = 0.5f * (note.freq + EndFreq(note)) / kSynthRate;
            for (int64_t i = 0; i < count; ++i) {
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
            for (int64_t i = 0; i < count; ++i) out[i] = 2.f * std::fabs(2.f * out[i] - 1.f) - 1.f;
            break;
        case Wave::Sine:
            for (int64_t i = 0; i < count; ++i) out[i] = FastSine(out[i]);
            break;
        case Wave::Noise: {
            float held = held_;
            float last = lastPhase_;
            for (int64_t i = 0; i < count; ++i) {
                // A new value each sample, or each time the phase wraps (pitched noise).
                if (note.freq <= 0 || out[i] < last) held = NextNoise(noise_);
                last = out[i];
                out[i] = held;
            }
            held_ = held;
            lastPhase_ = last;
            break;
        }
    }
}

void NoteStream::Filter(int64_t count, float* buf) {
    if (note_->lowpass > 0) {
        float a = lowpassCoefficient_;
        float y = lowpassOut_;
        for (int64_t i = 0; i < count; ++i) {
            y += a * (buf[i] - y);
            buf[i] = y;
            a += lowpassStep_;
        }
        lowpassCoefficient_ = a;
        lowpassOut_ = y;
    }
    if (note_->highpass > 0) {
        const float a = highpassCoefficient_;
        float low = highpassLow_;
        for (int64_t i = 0; i < count; ++i) {
            low += a * (buf[i] - low);
            buf[i] -= low;
        }
        highpassLow_ = low;
    }
}

// Attack ramp, exponential decay and the closing fade, in place.
void NoteStream::Envelope(int64_t from, int64_t count, float* buf) {
    const Note& note = *note_;
    const int64_t n = length_;
    const int64_t to = from + count;
    int64_t i = from;
    for (; i < std::min(to, attack_); ++i)
        buf[i - from] *= note.level * static_cast<float>(i) / static_cast<float>(attack_);
    // After the attack, sample attack + 4m + k takes chain k after m steps; each chain steps once used.
    // The chains are worked on here, apart from the samples, so the loops can run four wide.
    float env[4] = {env_[0], env_[1], env_[2], env_[3]};
    const float step4 = step4_;
    for (; i < to && (i - attack_) % 4 != 0; ++i) {
        const auto k = static_cast<size_t>((i - attack_) % 4);
        buf[i - from] *= env[k];
        env[k] *= step4;
    }
    for (; i + 4 <= to; i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            buf[i - from + static_cast<int64_t>(k)] *= env[k];
            env[k] *= step4;
        }
    }
    for (size_t k = 0; i < to; ++i, ++k) {
        buf[i - from] *= env[k];
        env[k] *= step4;
    }
    std::copy(env, env + 4, env_);
    // Counted in 32 bits where a note allows it (the same values), so this too runs several at a time.
    const int64_t fadeFrom = std::max(from, n - release_);
    if (n < INT32_MAX) {
        const auto last = static_cast<int32_t>(n - 1);
        const auto fade = static_cast<float>(release_);
        for (auto j = static_cast<int32_t>(fadeFrom); j < static_cast<int32_t>(to); ++j)
            buf[j - from] *= static_cast<float>(last - j) / fade;
        return;
    }
    for (int64_t j = fadeFrom; j < to; ++j)
        buf[j - from] *= static_cast<float>(n - 1 - j) / static_cast<float>(release_);
}

std::vector<float> RenderNote(const Note& note) {
    NoteStream stream(note);
    std::vector<float> voice(static_cast<size_t>(stream.length()));
    stream.Render(stream.length(), voice.data());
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
