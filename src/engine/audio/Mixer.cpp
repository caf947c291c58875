/*
 * Turns commands into voice state and sums the playing voices into a stereo buffer. Apply edits
 * one voice and publishes what it did; Render then walks the linked voices, lets MixVoice add each
 * one's samples and move its position, and finally advances the clock. Voices link through their
 * own prev and next pointers, so joining the list needs no allocation. Apply and Render share
 * plain fields without a lock, so both must run on the owning thread.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cstdint>

namespace engine {

void Mixer::Apply(const MixerCommand& c) {
    MixerVoice& v = *c.voice;
    switch (c.type) {
        case MixerCommand::Type::Add:
            // A repeated Add must not relink the voice, or the list could loop back on itself.
            if (!v.linked) {
                v.prev = nullptr;
                v.next = head_;
                if (head_) head_->prev = &v;
                head_ = &v;
                v.linked = true;
            }
            break;
        case MixerCommand::Type::Remove:
            if (v.linked) {
                if (v.prev) v.prev->next = v.next;
                if (v.next) v.next->prev = v.prev;
                if (head_ == &v) head_ = v.next;
                v.prev = v.next = nullptr;
                v.linked = false;
            }
            v.state = MixerVoice::State::Idle;
            v.clip = nullptr;
            v.cursor = nullptr;
            break;
        case MixerCommand::Type::SetClip:
            v.clip = c.clip;
            v.cursor = c.cursor;
            // Play has to come after SetClip, which idles the voice and rewinds it because the old
            // position may lie beyond the new clip.
            v.state = MixerVoice::State::Idle;
            v.position = 0;
            break;
        case MixerCommand::Type::SetVolume:
            v.volume = c.value;
            break;
        case MixerCommand::Type::SetMute:
            v.mute = c.flag;
            break;
        case MixerCommand::Type::SetLoop:
            v.loop = c.flag;
            break;
        case MixerCommand::Type::Play:
            v.position = c.from;
            v.playGeneration = c.generation;
            v.startAt = c.startAt;
            // A startAt of -1, or one the clock has already reached, plays from the next buffer's
            // first sample.
            v.state = c.startAt > clock() ? MixerVoice::State::Waiting : MixerVoice::State::Playing;
            break;
        case MixerCommand::Type::Stop:
            v.state = MixerVoice::State::Idle;
            v.position = 0;
            break;
        case MixerCommand::Type::Pause:
            if (v.state == MixerVoice::State::Playing || v.state == MixerVoice::State::Waiting)
                v.state = MixerVoice::State::Paused;
            break;
        case MixerCommand::Type::UnPause:
            // A voice paused while Waiting also goes straight to Playing; the rest of its wait is
            // not kept.
            if (v.state == MixerVoice::State::Paused) v.state = MixerVoice::State::Playing;
            break;
    }
    v.reportedPosition.store(v.position, std::memory_order_relaxed);
    // Released after the position, so a reader that sees this generation sees a position at least
    // as new.
    v.appliedGeneration.store(c.generation, std::memory_order_release);
    // Must stay the last step: the main thread frees by this count, so the voice may not be
    // touched after it.
    applied_.store(applied_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

void Mixer::End(MixerVoice& v) {
    v.state = MixerVoice::State::Idle;
    v.position = 0;
    v.reportedPosition.store(0, std::memory_order_relaxed);
    // Names the play that ended, so AudioSource::Ended can tell it from a newer one still on its
    // way.
    v.endedGeneration.store(v.playGeneration, std::memory_order_release);
}

namespace {

// Adds `frames` frames of a clip's samples, from `src` on, into the stereo `dst`, each times `gain`
// (which for 16-bit samples takes their scale in too: one multiply per sample either way).
template <class T>
void AddFrames(const T* __restrict src, bool stereo, float gain, float* __restrict dst, int frames) {
    if (stereo) {
        for (int k = 0; k < 2 * frames; ++k) dst[k] += static_cast<float>(src[k]) * gain;
    } else {
        for (int k = 0; k < frames; ++k) {
            const float s = static_cast<float>(src[k]) * gain;
            dst[2 * k] += s;
            dst[2 * k + 1] += s;
        }
    }
}

}  // namespace

void Mixer::AddGenerated(SampleCursor& cursor, int64_t from, bool stereo, float gain, float* dst,
                         int frames) {
    for (int done = 0; done < frames;) {
        // generated_ holds 256 frames, so longer runs are split: 600 frames are read as 256, 256
        // and 88, each following the last.
        const int n = std::min(frames - done, kGeneratedFrames);
        cursor.Read(from + done, n, generated_.data());
        AddFrames(generated_.data(), stereo, gain, dst + static_cast<ptrdiff_t>(done) * kChannels, n);
        done += n;
    }
}

void Mixer::MixVoice(MixerVoice& v, float* out, int frames, int64_t bufferStart) {
    int i = 0;
    if (v.state == MixerVoice::State::Waiting) {
        if (v.startAt >= bufferStart + frames) return;
        // Starts partway into the buffer, to the sample: with bufferStart 10,240 and startAt
        // 10,500, the first 260 frames are left alone. A start already passed gives 0.
        i = static_cast<int>(std::max<int64_t>(0, v.startAt - bufferStart));
        v.state = MixerVoice::State::Playing;
    }
    if (v.state != MixerVoice::State::Playing) return;
    const AudioClip* clip = v.clip;
    // Ending the voice here, rather than skipping it, lets the source learn that its play is over.
    if (!clip || clip->frames() == 0) {
        End(v);
        return;
    }
    const int64_t n = clip->frames();
    // Zero gain skips the adding below but not the advance, so a muted voice keeps its place and
    // still ends on time.
    const float gain = v.mute ? 0.f : v.volume;
    const int channels = clip->channels();
    const bool stereo = channels == 2;
    const float* floats = clip->floatSamples().data();
    const int16_t* pcm16 = clip->pcm16Samples().data();
    const bool is16 = clip->isPcm16();
    const bool generated = clip->isGenerated();
    SampleCursor* cursor = v.cursor;
    if (v.position < 0 || v.position >= n) {
        if (!v.loop) {
            End(v);
            return;
        }
        v.position = 0;
    }
    while (i < frames) {
        // Stops at the end of the buffer or the clip, whichever is nearer. A looping 1,000-frame
        // clip at position 900 fills 1,024 frames as 100, then 924 from its start.
        const int chunk = static_cast<int>(std::min<int64_t>(frames - i, n - v.position));
        // A generated clip without its reader (which its source always sends) plays silently.
        if (gain != 0 && (!generated || cursor)) {
            float* dst = out + static_cast<ptrdiff_t>(i) * kChannels;
            const int64_t at = v.position * channels;
            if (generated)
                AddGenerated(*cursor, v.position, stereo, gain * (1.f / AudioClip::kPcm16Scale), dst, chunk);
            else if (is16)
                AddFrames(pcm16 + at, stereo, gain * (1.f / AudioClip::kPcm16Scale), dst, chunk);
            else
                AddFrames(floats + at, stereo, gain, dst, chunk);
        }
        v.position += chunk;
        i += chunk;
        if (v.position >= n) {
            if (!v.loop) {
                // End has already reported position 0, so the store after the loop is skipped; the
                // rest of the buffer gets nothing from this voice.
                End(v);
                return;
            }
            v.position = 0;
        }
    }
    v.reportedPosition.store(v.position, std::memory_order_relaxed);
}

void Mixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * kChannels, 0.f);
    // Read once, so scheduled voices are all placed against the same buffer start.
    const int64_t start = clock();
    for (MixerVoice* v = head_; v; v = v->next) MixVoice(*v, out, frames, start);
    // Clamped only after the whole sum, so voices can cancel first: 0.8 + 0.7 - 0.6 gives 0.9, not
    // 0.4.
    for (int k = 0; k < frames * kChannels; ++k) out[k] = std::clamp(out[k], -1.f, 1.f);
    clock_.store(start + frames, std::memory_order_release);
}

}  // namespace engine
