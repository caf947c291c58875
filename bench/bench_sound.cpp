// Start-up cost of the synthesized sound bank, and the cost of one sound-card buffer of mixing.
#include <benchmark/benchmark.h>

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
        benchmark::DoNotOptimize(bank.Music().front()->pcm16Samples().data());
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

}  // namespace

BENCHMARK_MAIN();
