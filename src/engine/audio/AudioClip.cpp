#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string clipName, int channelCount, std::vector<float> samples)
    : name_(std::move(clipName)), channels_(channelCount), floats_(std::move(samples)) {
    CountFrames(floats_.size());
}

AudioClip::AudioClip(std::string clipName, int channelCount, std::vector<int16_t> samples)
    : name_(std::move(clipName)), channels_(channelCount), pcm16_(std::move(samples)) {
    CountFrames(pcm16_.size());
}

void AudioClip::CountFrames(size_t samples) {
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("audio clip " + name_ + ": 1 or 2 channels, not " +
                                    std::to_string(channels_));
    if (samples % static_cast<size_t>(channels_) != 0)
        throw std::invalid_argument("audio clip " + name_ + ": a partial stereo frame");
    frames_ = static_cast<int64_t>(samples) / channels_;
}

}  // namespace engine
