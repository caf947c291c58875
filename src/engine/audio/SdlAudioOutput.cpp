#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
// A browser starts sound only once the player has touched the page: until then there is no device.
bool gPageAllowsSound = false;
}  // namespace

// Called by the page at the first touch, once it has started the audio context: the device comes
// as if plugged in.
extern "C" EMSCRIPTEN_KEEPALIVE void tp_web_audio_unlocked() {
    if (gPageAllowsSound) return;
    gPageAllowsSound = true;
    SDL_Event e{};
    e.type = SDL_AUDIODEVICEADDED;
    SDL_PushEvent(&e);
}
#endif

struct SdlAudioOutputHooks {
    static void Callback(void* userdata, Uint8* stream, int len) {
        auto* self = static_cast<SdlAudioOutput*>(userdata);
        const int frames = len / static_cast<int>(sizeof(float) * 2);
        self->render_(self->context_, reinterpret_cast<float*>(stream), frames);
    }

    // Runs on whichever thread pushes the event (SDL's audio thread for a lost device): atomics only.
    static int Watch(void* userdata, SDL_Event* e) {
        auto* self = static_cast<SdlAudioOutput*>(userdata);
        if (e->type == SDL_AUDIODEVICEADDED && !e->adevice.iscapture) {
            self->added_ = true;
        } else if (e->type == SDL_AUDIODEVICEREMOVED && !e->adevice.iscapture) {
            const uint32_t open = self->device_.load();
            if (open != 0 && e->adevice.which == open) self->removed_ = true;
        }
        return 1;
    }
};

SdlAudioOutput::SdlAudioOutput(RenderFn render, void* context) : render_(render), context_(context) {
    subsystemUp_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (subsystemUp_) SDL_AddEventWatch(&SdlAudioOutputHooks::Watch, this);
}

SdlAudioOutput::~SdlAudioOutput() {
    Close();
    if (subsystemUp_) {
        SDL_DelEventWatch(&SdlAudioOutputHooks::Watch, this);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudioOutput::Open() {
    if (!subsystemUp_) return false;
#ifdef __EMSCRIPTEN__
    if (!gPageAllowsSound) return false;
#endif
    if (IsOpen()) return true;
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioOutputHooks::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants, so the mixer always makes
    // 48 kHz float stereo.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) return false;
    removed_ = false;
    added_ = false;
    device_ = id;
    return true;
}

void SdlAudioOutput::Start() {
    if (IsOpen()) SDL_PauseAudioDevice(device_.load(), 0);
}

void SdlAudioOutput::Close() {
    const uint32_t id = device_.exchange(0);
    if (id != 0) SDL_CloseAudioDevice(id);
}

bool SdlAudioOutput::SimulateDeviceEvent(bool removed) {
    if (!subsystemUp_) return false;
    SDL_Event e{};
    e.type = removed ? SDL_AUDIODEVICEREMOVED : SDL_AUDIODEVICEADDED;
    e.adevice.which = removed ? device_.load() : 0;
    e.adevice.iscapture = 0;
    return SDL_PushEvent(&e) == 1;
}

bool SdlAudioOutput::Lost() const {
    const uint32_t id = device_.load();
    return id != 0 && (removed_.load() || SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_STOPPED);
}

}  // namespace engine
