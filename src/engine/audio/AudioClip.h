#pragma once
// A sound held in memory: float PCM at the engine's one mixing rate, mono or stereo (interleaved).
// Clips never change once made, so the mixer can read them from its own thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    static constexpr int kSampleRate = 48000;

    // `samples` holds frames() * channels values, interleaved; channels is 1 or 2.
    AudioClip(std::string clipName, int channelCount, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    // Seconds, in single precision as the sound code expects.
    float length() const { return static_cast<float>(static_cast<double>(frames_) / kSampleRate); }
    const std::vector<float>& samples() const { return samples_; }
    // The value of one channel of one frame; mono clips answer the same for both channels.
    float Sample(int64_t frame, int channel) const {
        return samples_[static_cast<size_t>(frame * channels_ + (channels_ == 2 ? channel : 0))];
    }

  private:
    std::string name_;
    int channels_;
    int64_t frames_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeAudioClip(std::string clipName, int channelCount, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(clipName), channelCount, std::move(samples));
}

}  // namespace engine
