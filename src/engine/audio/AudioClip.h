#pragma once
// A sound at the engine's one mixing rate, mono or stereo (interleaved): held in memory as float PCM or
// as 16-bit PCM (half the memory; what long synthesized sounds are kept as), or made as it plays by a
// generator the clip owns (16-bit values too; for long sounds better made again than held). Clips
// never change once made, so the mixer can read them from its own thread.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/SampleGenerator.h"

namespace engine {

class AudioClip {
  public:
    static constexpr int kSampleRate = 48000;
    // A 16-bit sample is this many times its float value (full scale 1 is 32767, as in a WAV file).
    static constexpr float kPcm16Scale = 32767.f;

    // `samples` holds frames() * channels values, interleaved; channels is 1 or 2.
    AudioClip(std::string clipName, int channelCount, std::vector<float> samples);
    AudioClip(std::string clipName, int channelCount, std::vector<int16_t> samples);
    // `frames` frames made by `generator` when asked for.
    AudioClip(std::string clipName, int channelCount, int64_t frameCount,
              std::shared_ptr<const SampleGenerator> generator);

    // The 16-bit value of a float sample: clamped to [-1, 1] and rounded to the nearest step, halves
    // away from zero (as std::lround, which is a library call per sample; in double the sum is exact).
    static int16_t ToPcm16(float s) {
        const auto v = static_cast<double>(std::clamp(s, -1.f, 1.f) * kPcm16Scale);
        return static_cast<int16_t>(static_cast<int32_t>(v + std::copysign(0.5, v)));
    }
    static float FromPcm16(int16_t s) { return static_cast<float>(s) * (1.f / kPcm16Scale); }

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    // Seconds, in single precision as the sound code expects.
    float length() const { return static_cast<float>(static_cast<double>(frames_) / kSampleRate); }
    bool isPcm16() const { return !pcm16_.empty(); }
    bool isGenerated() const { return generator_ != nullptr; }
    // The samples of a held clip in its own format: one of these two is empty (both, for an empty or a
    // generated clip).
    std::span<const float> floatSamples() const { return floats_; }
    std::span<const int16_t> pcm16Samples() const { return pcm16_; }
    // A reader of a generated clip's samples; null for a held clip.
    std::unique_ptr<SampleCursor> NewCursor() const { return generator_ ? generator_->NewCursor() : nullptr; }
    // Frames [from, from + count) (within the clip) as interleaved 16-bit values, whatever the clip's
    // form: what a WAV file holds. Float samples are converted as ToPcm16 does.
    void ReadPcm16(int64_t from, int64_t count, int16_t* out) const;
    // The value of one channel of one frame; mono clips answer the same for both channels. On a
    // generated clip each call makes its frame afresh: read ranges with ReadPcm16 instead.
    float Sample(int64_t frame, int channel) const {
        if (generator_) return GeneratedSample(frame, channel);
        const auto at = static_cast<size_t>(frame * channels_ + (channels_ == 2 ? channel : 0));
        return isPcm16() ? FromPcm16(pcm16_[at]) : floats_[at];
    }

  private:
    void CountFrames(size_t samples);
    float GeneratedSample(int64_t frame, int channel) const;

    std::string name_;
    int channels_;
    int64_t frames_ = 0;
    std::vector<float> floats_;
    std::vector<int16_t> pcm16_;
    std::shared_ptr<const SampleGenerator> generator_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeAudioClip(std::string clipName, int channelCount, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(clipName), channelCount, std::move(samples));
}
inline AudioClipPtr MakeAudioClip(std::string clipName, int channelCount, std::vector<int16_t> samples) {
    return std::make_shared<const AudioClip>(std::move(clipName), channelCount, std::move(samples));
}
inline AudioClipPtr MakeAudioClip(std::string clipName, int channelCount, int64_t frameCount,
                                  std::shared_ptr<const SampleGenerator> generator) {
    return std::make_shared<const AudioClip>(std::move(clipName), channelCount, frameCount,
                                             std::move(generator));
}

// The 16-bit form of float samples (see AudioClip::ToPcm16).
inline std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), &AudioClip::ToPcm16);
    return out;
}

}  // namespace engine
