#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string clipName, int channelCount, std::vector<float> samples)
    : name_(std::move(clipName)), channels_(channelCount), samples_(std::move(samples)) {
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("audio clip " + name_ + ": 1 or 2 channels, not " +
                                    std::to_string(channels_));
    if (samples_.size() % static_cast<size_t>(channels_) != 0)
        throw std::invalid_argument("audio clip " + name_ + ": a partial stereo frame");
    frames_ = static_cast<int64_t>(samples_.size()) / channels_;
}

}  // namespace engine
