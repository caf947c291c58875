#include "art/sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr float kTwoPi = 6.28318530718f;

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

}  // namespace

void AddNote(std::vector<float>& buffer, int64_t start, const Note& note, bool wrap) {
    const int64_t n = std::max<int64_t>(1, SecondsToSamples(note.duration));
    if (!wrap && static_cast<int64_t>(buffer.size()) < start + n)
        buffer.resize(static_cast<size_t>(start + n), 0.f);
    const int64_t size = static_cast<int64_t>(buffer.size());
    if (size == 0) return;

    const float endFreq = note.freqEnd > 0 ? note.freqEnd : note.freq;
    float inc = note.freq / kSynthRate;
    const float glide = std::pow(endFreq / std::max(note.freq, 1e-3f), 1.f / static_cast<float>(n));
    const int64_t attack = std::max<int64_t>(1, SecondsToSamples(note.attack));
    const int64_t release = std::clamp<int64_t>(SecondsToSamples(note.release), 1, n);
    const float decayStep = note.decay > 0 ? std::exp(-1.f / (note.decay * kSynthRate)) : 1.f;
    const float lpStart = note.lowpass > 0 ? OnePoleCoefficient(note.lowpass) : 1.f;
    const float lpEnd =
        note.lowpass > 0 && note.lowpassEnd > 0 ? OnePoleCoefficient(note.lowpassEnd) : lpStart;
    const float lpStep = (lpEnd - lpStart) / static_cast<float>(n);
    const float hp = note.highpass > 0 ? OnePoleCoefficient(note.highpass) : 0.f;

    NoiseSource noise(note.seed);
    float phase = 0, held = 0, lp = 0, hpLow = 0, decay = 1, lpA = lpStart;
    int64_t at = start % size;
    if (at < 0) at += size;
    for (int64_t i = 0; i < n; ++i) {
        float v = 0;
        switch (note.wave) {
            case Wave::Square:
                v = phase < note.duty ? 1.f : -1.f;
                v += PolyBlep(phase, inc);
                {
                    float fall = phase - note.duty;
                    if (fall < 0) fall += 1.f;
                    v -= PolyBlep(fall, inc);
                }
                break;
            case Wave::Triangle:
                v = 2.f * std::fabs(2.f * phase - 1.f) - 1.f;
                break;
            case Wave::Sine:
                v = FastSine(phase);
                break;
            case Wave::Noise:
                if (note.freq <= 0 || phase + inc >= 1.f || i == 0) held = noise.Next();
                v = held;
                break;
        }
        phase += inc;
        if (phase >= 1.f) phase -= 1.f;
        inc *= glide;

        if (note.lowpass > 0) {
            lp += lpA * (v - lp);
            lpA += lpStep;
            v = lp;
        }
        if (hp > 0) {
            hpLow += hp * (v - hpLow);
            v -= hpLow;
        }

        float env = note.level * decay;
        if (i < attack)
            env *= static_cast<float>(i) / static_cast<float>(attack);
        else
            decay *= decayStep;
        const int64_t left = n - i;
        if (left <= release) env *= static_cast<float>(left - 1) / static_cast<float>(release);

        buffer[static_cast<size_t>(at)] += v * env;
        if (++at == size) {
            if (!wrap) break;
            at = 0;
        }
    }
}

void AddWrapped(std::vector<float>& buffer, int64_t start, const std::vector<float>& source) {
    const int64_t size = static_cast<int64_t>(buffer.size());
    if (size == 0) return;
    int64_t at = start % size;
    if (at < 0) at += size;
    for (float s : source) {
        buffer[static_cast<size_t>(at)] += s;
        if (++at == size) at = 0;
    }
}

void Normalize(std::vector<float>& buffer, float peak) {
    float max = 0;
    for (float s : buffer) max = std::max(max, std::fabs(s));
    if (max <= 0) return;
    const float k = peak / max;
    for (float& s : buffer) s *= k;
}

}  // namespace art
