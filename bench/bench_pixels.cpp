// The software drawing's pixel loops against the floor of memory speed, on every path this processor
// has:
//   Memcpy/picture              copying one 640 x 1136 picture (2.9 MB): the floor
//   Loops/<path>/<what>         one whole 640 x 1136 picture drawn by one loop
//   DrawnFrame/<game>/<path>    a drawn frame of each match at six players with bots (the time column;
//                               median, p99 and max as counters)
// bench/summary.py prints each as a multiple of the memcpy.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "art/CommonArt.h"
#include "engine/render/PixelBlitter.h"
#include "support/MatchRun.h"

namespace {

using engine::PixelBlend;
using engine::PixelPath;

// Registers its benchmarks at run time, one for each pairing of a pixel path with a loop or an
// available game, between two runs of the same plain copy. Each drawing benchmark switches the
// active path through a guard that puts the old one back when it ends. The loops blit fixed,
// repeatable pictures onto a noise screen, while the match frames report the time measured by the
// match run itself.
constexpr int kW = 640, kH = 1136;
// A fixed count gives every path the same number of samples; with 300, only about three frames lie
// beyond the 99th percentile.
constexpr int kFrames = 300;

// Each pixel is the generator's next state, wrapping at 32 bits, so a seed gives the same picture
// on every run: seed 1 starts with 1015568748. The states do not repeat within a picture.
std::vector<uint32_t> Noise(size_t n, uint32_t seed) {
    std::vector<uint32_t> px(n);
    for (uint32_t& p : px) p = seed = seed * 1664525u + 1013904223u;
    return px;
}

void BM_MemcpyPicture(benchmark::State& state) {
    // Both buffers are written here, before timing, so the first copy does not pay for touching
    // new memory.
    std::vector<uint32_t> from = Noise(size_t(kW) * kH, 1), to(size_t(kW) * kH);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * 4);
        // This and the clobber below make the copied bytes count as used, otherwise the compiler
        // could drop the copy.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    // Counts each picture once, 727,040 pixels or 2,908,160 bytes, not separately for reading and
    // writing.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(to.size()) * 4);
}

// Draws with one path while alive.
struct WithPath {
    // The initialiser runs before the constructor's body, so this holds the path from before the
    // switch.
    PixelPath before = engine::ActivePixelPath();
    explicit WithPath(PixelPath p) { engine::UsePixelPath(p); }
    ~WithPath() { engine::UsePixelPath(before); }
};

// One loop's work over a whole picture.
enum class Work {
    Blend,
    BlendMixed,
    BlendTintedTurned,
    AddMixed,
    CopyMirrored,
    FillBlend,
    Resized,
    QuarterTurn
};

struct Pictures {
    std::vector<uint32_t> pad;    // a painted pad: opaque inside, soft edges, clear corners
    std::vector<uint32_t> mixed;  // every alpha, no two neighbours alike
    std::vector<uint32_t> small;  // two thirds the size: stretched onto the picture
    // 427 x 757 is two thirds of 640 x 1136, rounded; the blit that uses this picture repeats both
    // numbers and must change with them.
    Pictures() : mixed(Noise(size_t(kW) * kH, 7)), small(Noise(size_t(427) * 757, 9)) {
        const engine::Sprite s = art::PadPicture(kW, kH, art::kRedTeam);
        pad = *s->Pixels();
    }
};

void Loop(benchmark::State& state, PixelPath path, Work work) {
    // Built once, on the first call, and shared by every path and loop, so all of them read the
    // same pixels. It comes before the path switch and outside the timed loop.
    static const Pictures pics;
    WithPath with(path);
    // Every run starts from the same noise, but the screen is not reset between iterations: each
    // one draws over the last one's result.
    std::vector<uint32_t> screen = Noise(size_t(kW) * kH, 3);
    const engine::PixelTarget to{screen.data(), kW, {0, 0, kW, kH}};
    const engine::PixelRect all{0, 0, kW, kH};
    const engine::PixelPiece pad{pics.pad.data(), kW, all}, mixed{pics.mixed.data(), kW, all};
    const engine::Orientation half{false, true, true}, quarter{true, true, false};
    engine::PixelBlitter b;
    for (auto _ : state) {
        // The choice is made once per picture, which is negligible beside its 727,040 pixels.
        switch (work) {
            case Work::Blend:
                b.Blit(to, all, pad, {}, {}, PixelBlend::Blend);
                break;
            case Work::BlendMixed:
                b.Blit(to, all, mixed, {}, {}, PixelBlend::Blend);
                break;
            case Work::BlendTintedTurned:
                b.Blit(to, all, mixed, half, {128, 180, 255, 200}, PixelBlend::Blend);
                break;
            case Work::AddMixed:
                b.Blit(to, all, mixed, {}, {}, PixelBlend::Add);
                break;
            case Work::CopyMirrored:
                b.Blit(to, all, pad, half, {}, PixelBlend::Copy);
                break;
            case Work::FillBlend:
                b.Fill(to, all, 0x80336699u, PixelBlend::Blend);
                break;
            case Work::Resized:
                b.Blit(to, all, {pics.small.data(), 427, {0, 0, 427, 757}}, {}, {}, PixelBlend::Blend);
                break;
            case Work::QuarterTurn:
                // The same noise buffer is read as 1136 wide and 640 high, so that after the
                // quarter turn it fits the upright screen exactly.
                b.Blit(to, all, {pics.mixed.data(), kH, {0, 0, kH, kW}}, quarter, {}, PixelBlend::Blend);
                break;
        }
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
}

void DrawnFrame(benchmark::State& state, bench::MatchGame game, PixelPath path) {
    // Set before the match is built, so its warm-up frames use this path as well.
    WithPath with(path);
    bench::MatchRun run(game, {.draw = true});
    run.ToSteadyPlay();
    std::vector<double> ms;
    for (auto _ : state) {
        // Getting back to steady play costs nothing in the figures, since only the time set by
        // hand below is counted.
        if (!run.InSteadyPlay()) run.ToSteadyPlay();
        const double t = run.Frame();
        // The frame time is in milliseconds and the library wants seconds: 8 ms is passed as
        // 0.008.
        state.SetIterationTime(t / 1e3);
        ms.push_back(t);
    }
    state.counters["median_ms"] = bench::Percentile(ms, 0.5);
    state.counters["p99_ms"] = bench::Percentile(ms, 0.99);
    state.counters["max_ms"] = bench::Percentile(ms, 1.0);
}

void RegisterAll() {
    benchmark::RegisterBenchmark("Memcpy/picture", BM_MemcpyPicture)->Unit(benchmark::kMicrosecond);
    const std::pair<Work, const char*> works[] = {{Work::Blend, "blend"},
                                                  {Work::BlendMixed, "blend_mixed"},
                                                  {Work::BlendTintedTurned, "blend_tinted_turned"},
                                                  {Work::AddMixed, "add_mixed"},
                                                  {Work::CopyMirrored, "copy_turned"},
                                                  {Work::FillBlend, "fill_blend"},
                                                  {Work::Resized, "resized"},
                                                  {Work::QuarterTurn, "quarter_turn"}};
    // Only the paths this machine offers are registered, so the list of benchmarks can differ
    // between machines.
    const std::vector<PixelPath> paths = engine::AvailablePixelPaths();
    for (PixelPath p : paths)
        for (const auto& [work, name] : works)
            benchmark::RegisterBenchmark(
                ("Loops/" + std::string(engine::PixelPathName(p)) + "/" + name).c_str(), Loop, p, work)
                ->Unit(benchmark::kMicrosecond);
    for (const auto& [game, available] : bench::AllGames()) {
        if (!available) {
            // Goes to the error stream, which keeps the note out of results written to standard
            // output.
            std::fprintf(stderr, "note: %s is not in this build (scene or bot missing); skipped\n",
                         game.name.c_str());
            continue;
        }
        for (PixelPath p : paths)
            benchmark::RegisterBenchmark(
                ("DrawnFrame/" + game.name + "/" + std::string(engine::PixelPathName(p))).c_str(), DrawnFrame,
                game, p)
                ->UseManualTime()
                ->Iterations(kFrames)
                ->Unit(benchmark::kMicrosecond);
    }
    // The floor again at the end, for a machine whose speed changed during the run.
    benchmark::RegisterBenchmark("Memcpy/picture_again", BM_MemcpyPicture)->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialising has already taken the library's own flags out of `argv`, so anything left is a
    // mistyped option and ends the program before any work.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Must come before the run call, which only sees benchmarks already registered.
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
