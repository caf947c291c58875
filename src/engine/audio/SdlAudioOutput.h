#pragma once
// The sound card, through SDL: opens the default output device, runs the mixing callback on SDL's
// audio thread and notices devices being unplugged and plugged in. Failing to find a device is
// normal here (no sound card, no audio server), not an error.
#include <atomic>
#include <cstdint>

namespace engine {

class SdlAudioOutput {
  public:
    using RenderFn = void (*)(void* context, float* out, int frames);
    // About 21 ms at 48 kHz: the sound thread wakes 47 times a second rather than 94, which halves
    // what a quiet menu costs it, and a tap's sound is still heard well within a frame or two.
    static constexpr int kBufferFrames = 1024;

    SdlAudioOutput(RenderFn render, void* context);
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
    ~SdlAudioOutput();

    // Opens the default device, held paused; false when there is none.
    bool Open();
    // Lets the callback run. From here on the callback thread owns whatever it renders from.
    void Start();
    // Closes the device; once it returns no callback is running or will run.
    void Close();
    bool IsOpen() const { return device_.load() != 0; }
    // The open device has stopped for good (unplugged, or its server went away).
    bool Lost() const;
    // Whether an output device has been plugged in since the last call.
    bool TakeDeviceAdded() { return added_.exchange(false); }
    // Pushes SDL's hot-plug event for the open device going away (or for a device plugged in) through
    // SDL's own queue, as the system would (tests, demos). False when SDL refuses it.
    bool SimulateDeviceEvent(bool removed);

  private:
    friend struct SdlAudioOutputHooks;

    RenderFn render_;
    void* context_;
    bool subsystemUp_ = false;
    std::atomic<uint32_t> device_{0};
    std::atomic<bool> added_{false};
    std::atomic<bool> removed_{false};
};

}  // namespace engine
