// Start-up cost of the synthesized sound bank, the cost of one sound-card buffer of mixing, and of
// making a second of the music as it plays (against copying a second of held 16-bit samples).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "art/sound/SoundBank.h"
#include "engine/App.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/Scene.h"

namespace {

void BM_SynthesizeSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        art::SoundBank bank = art::SoundBank::Synthesize();
        benchmark::DoNotOptimize(bank.Music().front().get());
    }
}
BENCHMARK(BM_SynthesizeSoundBank)->Unit(benchmark::kMillisecond);

// Nine sources playing (music, a looping effect, six one-shots on a loop): one 512-frame buffer.
void BM_MixBufferOfNineSources(benchmark::State& state) {
    engine::HeadlessPlatform platform({640, 1136}, "/tmp");
    engine::App app(platform);
    auto device = engine::AudioDevice::CreateHeadless(app);
    const art::SoundBank& bank = art::SoundBank::Get();
    engine::GameObject& obj = app.engine().scenes.active().CreateObject("mix");
    for (int i = 0; i < 9; ++i) {
        auto& s = obj.AddComponent<engine::AudioSource>();
        s.SetClip(i == 0 ? bank.Music()[0] : bank.Effects()[static_cast<size_t>(i)]);
        s.SetLoop(true);
        s.SetVolume(0.5f);
        s.Play();
    }
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        device->Render(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixBufferOfNineSources)->Unit(benchmark::kMicrosecond);

constexpr int kCardBuffer = 512;
constexpr int64_t kSecond = engine::AudioClip::kSampleRate;

// One second of the music made as it plays, read in sound-card buffers on from where the last ended,
// round the loop: the sound thread's cost of not holding it.
void BM_MakeMusicSecond(benchmark::State& state) {
    const engine::AudioClipPtr& music = art::SoundBank::Get().Music().front();
    auto cursor = music->NewCursor();
    std::vector<int16_t> out(kCardBuffer);
    int64_t at = 0;
    for (auto _ : state) {
        for (int64_t done = 0; done < kSecond; done += kCardBuffer) {
            const int64_t n = std::min<int64_t>(kCardBuffer, music->frames() - at);
            cursor->Read(at, n, out.data());
            benchmark::DoNotOptimize(out.data());
            at = (at + n) % music->frames();
        }
    }
}
BENCHMARK(BM_MakeMusicSecond)->Unit(benchmark::kMicrosecond);

// The floor: a second of held 16-bit samples copied out in the same buffers.
void BM_CopyHeldSecond(benchmark::State& state) {
    const std::vector<int16_t> held(static_cast<size_t>(kSecond), 1);
    std::vector<int16_t> out(kCardBuffer);
    for (auto _ : state) {
        for (int64_t done = 0; done < kSecond; done += kCardBuffer) {
            std::memcpy(out.data(), held.data() + done,
                        sizeof(int16_t) * std::min<int64_t>(kCardBuffer, kSecond - done));
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_CopyHeldSecond)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
