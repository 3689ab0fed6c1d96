// The snapshot blur: the parallel box blur on 4 workers and on one, against a one-thread true
// Gaussian, on a portrait screen of gradients and edges; and the quarter-size snapshot itself.
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "postcards/ParallelGaussianBlur.h"
#include "support/LoopFixture.h"
#include "support/ReferenceGaussian.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int ScreenWidth = 1080, ScreenHeight = 1920;

struct BlurHost {
    testsupport::ManualLoop manual;
    engine::SceneManager scenes { manual.loop };
    lumvale::ParallelGaussianBlur& blur
        = engine::GameObject::Create("Blur").AddComponent<lumvale::ParallelGaussianBlur>();
};

void RunParallel(benchmark::State& state, int width, int height, int workers)
{
    BlurHost host;
    host.blur.Radial = static_cast<int>(state.range(0));
    host.blur.SetWorkerCount(workers);
    const auto source = testsupport::GradientsAndEdges(width, height);
    engine::Texture texture("bench", width, height, source);
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(source.begin(), source.end(), texture.MutablePixels().begin());
        state.ResumeTiming();
        host.blur.GaussianBlur(texture);
    }
    const auto reference = testsupport::ReferenceGaussian(source, width, height, host.blur.Radial);
    const auto differences = testsupport::CompareChannels(texture.Pixels(), reference);
    double worstMean = 0;
    int worstMax = 0;
    for (const auto& d : differences) {
        worstMean = std::max(worstMean, d.mean);
        worstMax = std::max(worstMax, d.max);
    }
    state.counters["mean_abs_diff"] = worstMean;
    state.counters["max_abs_diff"] = worstMax;
}

void BM_ParallelBlur4Workers(benchmark::State& state)
{
    RunParallel(state, ScreenWidth, ScreenHeight, 4);
}
void BM_ParallelBlur1Worker(benchmark::State& state)
{
    RunParallel(state, ScreenWidth, ScreenHeight, 1);
}
void BM_SnapshotBlur(benchmark::State& state)
{
    RunParallel(state, ScreenWidth / 4, ScreenHeight / 4, 4);
}

void BM_ReferenceGaussian(benchmark::State& state)
{
    const auto source = testsupport::GradientsAndEdges(ScreenWidth, ScreenHeight);
    const int sigma = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(testsupport::ReferenceGaussian(source, ScreenWidth, ScreenHeight, sigma));
}

} // namespace

BENCHMARK(BM_ParallelBlur4Workers)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParallelBlur1Worker)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReferenceGaussian)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SnapshotBlur)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();
