/*
 * Runs the mixer either in the sound card's callback or on the frame thread, and moves it between
 * the two as the output comes and goes. Core's viaQueue tells which: while it is set, Send pushes
 * commands into the ring that RenderFromCallback drains before it mixes; while it is clear, Send
 * applies them directly and OnFrameEnd mixes as much as the frame's seconds call for. What a
 * detached source's voice was using waits in the retired list until the mixer has applied the
 * command that removed it.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/CommandQueue.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioOutput.h"

namespace engine {

namespace {
constexpr int kScratchFrames = 4096;
// A full command ring that does not drain for this long means the callback has stopped.
constexpr auto kStallLimit = std::chrono::milliseconds(250);
// After losing the card, how often to look for one again when nobody says a device came back (an
// audio server that restarts sends no hot-plug event).
constexpr double kReopenSeconds = 3;
}  // namespace

struct AudioDevice::Core {
    Engine* engine = nullptr;
    bool headless = false;
    Mixer mixer;
    CommandQueue queue;
    std::unique_ptr<SdlAudioOutput> output;
    // True while the output's callback thread owns the mixer and commands go through the ring.
    bool viaQueue = false;
    // Commands sent by either route. Measured against mixer.applied(), it tells when a retired
    // item is free, so each command counted here has to reach mixer.Apply once.
    uint64_t sent = 0;

    struct Retired {
        uint64_t after;  // free once the mixer has applied this many commands
        std::unique_ptr<MixerVoice> voice;
        AudioClipPtr clip;
        std::unique_ptr<SampleCursor> cursor;
    };
    std::vector<Retired> retired;
    std::vector<std::unique_ptr<MixerVoice>> voices;
    std::vector<AudioSource*> sources;
    std::vector<Start> log;

    std::vector<float> scratch = std::vector<float>(kScratchFrames * Mixer::kChannels);
    double nullSeconds = 0;
    int64_t nullMixed = 0;
    std::atomic<float> peakSinceFrame{0};
    float lastPeak = 0;
    bool outputLost = false;
    double sinceReopen = 0;

    Core() {
        retired.reserve(256);
        log.reserve(1024);
    }

    // Runs on the output's callback thread. The ring is emptied before rendering, so waiting
    // commands take effect in this block and not the next.
    static void RenderFromCallback(void* context, float* out, int frames) {
        auto* core = static_cast<Core*>(context);
        MixerCommand c;
        while (core->queue.Pop(c)) core->mixer.Apply(c);
        core->RenderMeasured(out, frames);
    }

    void RenderMeasured(float* out, int frames) {
        mixer.Render(out, frames);
        float peak = peakSinceFrame.load(std::memory_order_relaxed);
        for (int k = 0; k < frames * Mixer::kChannels; ++k) peak = std::max(peak, std::fabs(out[k]));
        peakSinceFrame.store(peak, std::memory_order_relaxed);
    }

    // Does nothing when headless, when already playing or when the card does not open; in the last
    // case viaQueue stays false and the frames go on mixing. The flag is set before Start, so that
    // no command is applied on this thread once the callback may be running.
    void StartOutput() {
        if (!output || viaQueue || !output->Open()) return;
        viaQueue = true;
        output->Start();
    }

    // Takes the mix back onto this thread: nothing is lost, commands still in the ring are applied.
    void StopOutput() {
        if (!output) return;
        // Closing comes before the drain below: popping the ring and applying to the mixer on this
        // thread needs the callback to be done with both.
        output->Close();
        if (!viaQueue) return;
        viaQueue = false;
        MixerCommand c;
        while (queue.Pop(c)) mixer.Apply(c);
        // Both restart together, since MixNull mixes the difference between them; clearing one
        // alone would make the next frame mix far too much or nothing.
        nullSeconds = 0;
        nullMixed = 0;
    }

    void LoseOutput() {
        StopOutput();
        outputLost = true;
        sinceReopen = 0;
    }

    void Send(const MixerCommand& c) {
        ++sent;
        if (!viaQueue) {
            mixer.Apply(c);
            return;
        }
        const auto since = std::chrono::steady_clock::now();
        while (!queue.Push(c)) {
            if (std::chrono::steady_clock::now() - since > kStallLimit) {
                // LoseOutput first applies what is still in the ring, so this newest command,
                // applied after it, keeps its place in the order.
                LoseOutput();
                mixer.Apply(c);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Destroys freed items on the calling thread, which spares the callback that work. An item
    // marked 12 stays while the mixer has applied 11 commands and goes at 12.
    void CollectRetired() {
        const uint64_t applied = mixer.applied();
        std::erase_if(retired, [applied](const Retired& r) { return r.after <= applied; });
    }

    // The target comes from the summed seconds and not from each frame alone, so rounding never
    // adds up. Frames of 1/144 s are 333.33 samples long and mix 333, 334 and 333, exactly 1000
    // after three. A long frame is split to fit the scratch buffer: 16000 samples take four
    // renders.
    void MixNull(double seconds) {
        nullSeconds += seconds;
        const int64_t target = std::llround(nullSeconds * kSampleRate);
        int64_t todo = target - nullMixed;
        nullMixed = target;
        while (todo > 0) {
            const int n = static_cast<int>(std::min<int64_t>(todo, kScratchFrames));
            RenderMeasured(scratch.data(), n);
            todo -= n;
        }
    }

    void OnFrameEnd(double seconds) {
        if (output) {
            if (viaQueue && output->Lost()) LoseOutput();
            // Also entered in the frame that lost the card. The timed retry needs outputLost, so a
            // card that could not be opened at the start is tried again only when a device is
            // reported added. A failed retry waits another kReopenSeconds.
            if (!viaQueue) {
                sinceReopen += seconds;
                const bool retry = outputLost && sinceReopen >= kReopenSeconds;
                if (output->TakeDeviceAdded() || retry) {
                    sinceReopen = 0;
                    StartOutput();
                }
            }
        }
        // Tested again because StartOutput may just have handed the mixer to the callback, and
        // then this thread must not render.
        if (!viaQueue) MixNull(seconds);
        CollectRetired();
        lastPeak = peakSinceFrame.exchange(0);
    }
};

AudioDevice::AudioDevice(Key, std::shared_ptr<Core> core) : core_(std::move(core)) {}

namespace {
std::unique_ptr<AudioDevice> Install(App& app, std::unique_ptr<AudioDevice> device,
                                     std::weak_ptr<AudioDevice::Core> core) {
    // The app keeps this hook for good, so it holds the core weakly and does nothing once the
    // device has been destroyed.
    app.frameEndHooks.push_back([core](double seconds) {
        if (auto c = core.lock()) c->OnFrameEnd(seconds);
    });
    app.engine().audio = device.get();
    return device;
}
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Create(App& app) {
    auto core = std::make_shared<Core>();
    core->engine = &app.engine();
    // The callback gets a bare pointer to the core, which owns the output; the device's destructor
    // stops the output before it lets go of the core.
    core->output = std::make_unique<SdlAudioOutput>(&Core::RenderFromCallback, core.get());
    core->StartOutput();
    auto device = std::make_unique<AudioDevice>(Key{}, core);
    return Install(app, std::move(device), core);
}

std::unique_ptr<AudioDevice> AudioDevice::CreateHeadless(App& app) {
    auto core = std::make_shared<Core>();
    core->engine = &app.engine();
    core->headless = true;
    auto device = std::make_unique<AudioDevice>(Key{}, core);
    return Install(app, std::move(device), core);
}

AudioDevice::~AudioDevice() {
    core_->StopOutput();
    // Sources that outlive the device carry on without it.
    const std::vector<AudioSource*> sources = core_->sources;
    // Walks a copy, so the loop holds even if a source's DeviceGone changes the device's own list.
    for (AudioSource* s : sources) s->DeviceGone();
    core_->sources.clear();
    // The engine may already be gone, so its pointer is only compared until it proves to be the
    // current one. A device installed since then keeps its place as the engine's audio.
    if (Engine::HasCurrent() && &Engine::Get() == core_->engine && core_->engine->audio == this)
        core_->engine->audio = nullptr;
}

double AudioDevice::dspTime() const { return static_cast<double>(core_->mixer.clock()) / kSampleRate; }

int64_t AudioDevice::clockSamples() const { return core_->mixer.clock(); }

double AudioDevice::Now() {
    if (!Engine::HasCurrent()) return 0;
    Engine& e = Engine::Get();
    return e.audio ? e.audio->dspTime() : e.time.unscaledTime();
}

bool AudioDevice::headless() const { return core_->headless; }

bool AudioDevice::hasOutput() const { return core_->viaQueue; }

bool AudioDevice::SimulateOutputRemoved() {
    return core_->output && core_->output->SimulateDeviceEvent(true);
}

bool AudioDevice::SimulateOutputAdded() { return core_->output && core_->output->SimulateDeviceEvent(false); }

const std::vector<AudioDevice::Start>& AudioDevice::startLog() const { return core_->log; }

void AudioDevice::ClearStartLog() { core_->log.clear(); }

float AudioDevice::lastFramePeak() const { return core_->lastPeak; }

bool AudioDevice::Render(float* out, int frames) {
    if (core_->viaQueue) return false;
    core_->RenderMeasured(out, frames);
    return true;
}

bool AudioDevice::SetClock(double seconds) {
    if (!core_->headless) return false;
    core_->mixer.SetClock(std::llround(seconds * kSampleRate));
    return true;
}

MixerVoice* AudioDevice::Attach(AudioSource& source) {
    // Each voice is allocated on its own, so its address, which commands carry to the mixer, stays
    // put when the vector grows.
    core_->voices.push_back(std::make_unique<MixerVoice>());
    core_->sources.push_back(&source);
    return core_->voices.back().get();
}

void AudioDevice::Detach(AudioSource& source, MixerVoice* voice, AudioClipPtr clip,
                         std::unique_ptr<SampleCursor> cursor) {
    std::erase(core_->sources, &source);
    auto it = std::find_if(core_->voices.begin(), core_->voices.end(),
                           [voice](const std::unique_ptr<MixerVoice>& v) { return v.get() == voice; });
    if (it == core_->voices.end()) return;
    MixerCommand c;
    c.type = MixerCommand::Type::Remove;
    c.voice = voice;
    // Sent before the voice is retired, so that core_->sent is the number of this very command. If
    // it is the 8th, the voice, clip and cursor live until the mixer has applied 8. When mixing on
    // this thread that has already happened, and the CollectRetired below frees them at once.
    Send(c);
    core_->retired.push_back({core_->sent, std::move(*it), std::move(clip), std::move(cursor)});
    core_->voices.erase(it);
    core_->CollectRetired();
}

void AudioDevice::Send(const MixerCommand& c) { core_->Send(c); }

void AudioDevice::Retire(AudioClipPtr clip, std::unique_ptr<SampleCursor> cursor) {
    // Mixing on this thread has already let go of the old clip.
    if ((!clip && !cursor) || !core_->viaQueue) return;
    // Marked with the latest command sent, so the command that makes the voice drop this clip or
    // cursor has to be sent before this call.
    core_->retired.push_back({core_->sent, nullptr, std::move(clip), std::move(cursor)});
}

void AudioDevice::LogStart(const AudioSource& source, const AudioClipPtr& clip, double scheduledAt) {
    if (!core_->headless) return;
    core_->log.push_back({core_->engine->time.frameCount(), dspTime(), scheduledAt, clip, &source});
}

}  // namespace engine
