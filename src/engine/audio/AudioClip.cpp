/*
 * Fixes a clip's length when it is built and reads its frames back as 16-bit values. Each
 * constructor hands its total sample count to CountFrames, which rejects a bad shape and sets
 * frames_, the bound that ReadPcm16 checks against. ReadPcm16 then takes the frames from the
 * generator, the 16-bit store or the float store, and GeneratedSample goes through it for one
 * frame.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>
#include <vector>

namespace engine {

AudioClip::AudioClip(std::string clipName, int channelCount, std::vector<float> samples)
    : name_(std::move(clipName)), channels_(channelCount), floats_(std::move(samples)) {
    CountFrames(floats_.size());
}

AudioClip::AudioClip(std::string clipName, int channelCount, std::vector<int16_t> samples)
    : name_(std::move(clipName)), channels_(channelCount), pcm16_(std::move(samples)) {
    CountFrames(pcm16_.size());
}

AudioClip::AudioClip(std::string clipName, int channelCount, int64_t frameCount,
                     std::shared_ptr<const SampleGenerator> generator)
    : name_(std::move(clipName)), channels_(channelCount), generator_(std::move(generator)) {
    if (!generator_) throw std::invalid_argument("audio clip " + name_ + ": no generator");
    if (frameCount < 0) throw std::invalid_argument("audio clip " + name_ + ": a negative length");
    CountFrames(static_cast<size_t>(frameCount) * static_cast<size_t>(channels_));
}

// The channel check comes first because 0 channels would divide by zero below. In stereo, 9600
// samples make 4800 frames and 9601 throw.
void AudioClip::CountFrames(size_t samples) {
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("audio clip " + name_ + ": 1 or 2 channels, not " +
                                    std::to_string(channels_));
    if (samples % static_cast<size_t>(channels_) != 0)
        throw std::invalid_argument("audio clip " + name_ + ": a partial stereo frame");
    frames_ = static_cast<int64_t>(samples) / channels_;
}

void AudioClip::ReadPcm16(int64_t from, int64_t count, int16_t* out) const {
    if (count <= 0) return;
    // Subtracting keeps a huge count from overflowing from + count. With 100 frames, 10 from frame
    // 90 pass and 11 throw.
    if (from < 0 || count > frames_ - from)
        throw std::out_of_range("audio clip " + name_ + ": frames past its end");
    if (generator_) {
        generator_->NewCursor()->Read(from, count, out);
        return;
    }
    const auto at = static_cast<size_t>(from * channels_);
    const auto n = static_cast<size_t>(count * channels_);
    if (isPcm16())
        std::copy_n(pcm16_.begin() + static_cast<ptrdiff_t>(at), n, out);
    else
        std::transform(floats_.begin() + static_cast<ptrdiff_t>(at),
                       floats_.begin() + static_cast<ptrdiff_t>(at + n), out, &ToPcm16);
}

float AudioClip::GeneratedSample(int64_t frame, int channel) const {
    // Room for a stereo frame, as ReadPcm16 writes one value per channel; a mono clip fills and
    // answers from the first alone.
    int16_t frameValues[2] = {};
    ReadPcm16(frame, 1, frameValues);
    return FromPcm16(frameValues[channels_ == 2 ? channel : 0]);
}

}  // namespace engine
