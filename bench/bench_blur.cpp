// The snapshot blur: the parallel box blur on 4 workers and on one, against a plain one-thread
// float separable Gaussian, on a portrait screen of gradients and edges; and the quarter-size
// snapshot itself. Targets at sigma 5 and 20: 60 ms on four workers, three times the plain
// Gaussian's speed, four workers 2.5 times one.
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "postcards/ParallelGaussianBlur.h"
#include "support/LoopFixture.h"
#include "support/ReferenceGaussian.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int ScreenWidth = 1080, ScreenHeight = 1920;

// Members initialise in declaration order: the scene manager needs the loop, and the object
// carrying the blur is created only once the scene manager exists. Moving blur above scenes would
// break that. The reference owns nothing.
struct BlurHost {
    testsupport::ManualLoop manual;
    engine::SceneManager scenes { manual.loop };
    lumvale::ParallelGaussianBlur& blur
        = engine::GameObject::Create("Blur").AddComponent<lumvale::ParallelGaussianBlur>();
};

// The benchmark's argument goes into Radial, and the same value drives the reference Gaussian, so
// the two difference counters compare blurs of equal strength.
void RunParallel(benchmark::State& state, int width, int height, int workers)
{
    BlurHost host;
    host.blur.Radial = static_cast<int>(state.range(0));
    host.blur.SetWorkerCount(workers);
    const auto source = testsupport::GradientsAndEdges(width, height);
    engine::Texture texture("bench", width, height, source);
    for (auto _ : state) {
        // GaussianBlur works in place, so each pass gets the source pixels back first, off the
        // clock. Without the copy, later passes would blur an already blurred image and the final
        // comparison with a single blur would mean nothing.
        state.PauseTiming();
        std::copy(source.begin(), source.end(), texture.MutablePixels().begin());
        state.ResumeTiming();
        host.blur.GaussianBlur(texture);
    }
    const auto reference = testsupport::ReferenceGaussian(source, width, height, host.blur.Radial);
    const auto differences = testsupport::CompareChannels(texture.Pixels(), reference);
    double worstMean = 0;
    int worstMax = 0;
    // The worst channel is kept for each figure, so an error in one channel is not averaged away
    // by the other three. The two maxima may come from different channels.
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
    // A quarter of each side is 270 x 480, one sixteenth of the full screen's pixels.
    RunParallel(state, ScreenWidth / 4, ScreenHeight / 4, 4);
}

// The textbook separable Gaussian the blur is measured against: a float kernel three sigmas
// wide, rows then columns (the column pass walks rows, so it reads memory in order), ends extended.
std::vector<std::uint32_t> PlainFloatGaussian(
    const std::vector<std::uint32_t>& source, int width, int height, int sigma)
{
    // Sigma 5 gives radius 15 and 31 weights; sigma 20 gives radius 60 and 121 weights.
    const int radius = 3 * sigma;
    std::vector<float> kernel(static_cast<std::size_t>(2 * radius + 1));
    float total = 0;
    for (int k = -radius; k <= radius; ++k)
        total += kernel[static_cast<std::size_t>(k + radius)]
            = std::exp(-static_cast<float>(k * k) / static_cast<float>(2 * sigma * sigma));
    // Scaling the weights to sum to one keeps a flat area at its own value. Unscaled, sigma 5
    // would multiply it by about 12.5.
    for (float& w : kernel)
        w /= total;
    // Index of a pixel's first float, four floats to a pixel: at(2, 1) with width 1080 is (1080 +
    // 2) * 4 = 4328.
    const auto at = [width](int x, int y) { return (static_cast<std::size_t>(y) * width + x) * 4; };
    std::vector<float> in(source.size() * 4), rows(source.size() * 4), columns(source.size() * 4, 0.0f);
    // Channel 0 is the top byte (shift 24) and channel 3 the lowest (shift 0). The packing at the
    // end uses the same shifts, so the two must change together.
    for (std::size_t i = 0; i < source.size(); ++i)
        for (int c = 0; c < 4; ++c)
            in[i * 4 + c] = static_cast<float>((source[i] >> (24 - 8 * c)) & 0xFF);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += kernel[static_cast<std::size_t>(k + radius)]
                        * in[at(std::clamp(x + k, 0, width - 1), y) + c];
                rows[at(x, y) + c] = sum;
            }
    // Whole weighted rows are added into each output row, which is why columns has to start at
    // zero.
    for (int y = 0; y < height; ++y)
        for (int k = -radius; k <= radius; ++k) {
            const float w = kernel[static_cast<std::size_t>(k + radius)];
            const float* from = &rows[at(0, std::clamp(y + k, 0, height - 1))];
            float* to = &columns[at(0, y)];
            for (int i = 0; i < width * 4; ++i)
                to[i] += w * from[i];
        }
    std::vector<std::uint32_t> out(source.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::uint32_t p = 0;
        // Adding 0.5 before the cast rounds to nearest, so 127.6 becomes 128. The clamp keeps a
        // sum slightly over 255 from spilling into the neighbouring channel's bits.
        for (int c = 0; c < 4; ++c)
            p |= static_cast<std::uint32_t>(std::clamp(static_cast<int>(columns[i * 4 + c] + 0.5f), 0, 255))
                << (24 - 8 * c);
        out[i] = p;
    }
    return out;
}

void BM_PlainFloatGaussian(benchmark::State& state)
{
    // The source is only read, so one copy serves every pass. The timing includes the function's
    // own buffers and kernel.
    const auto source = testsupport::GradientsAndEdges(ScreenWidth, ScreenHeight);
    const int sigma = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainFloatGaussian(source, ScreenWidth, ScreenHeight, sigma));
}

} // namespace

// Wall time is used because the library's default is the main thread's CPU time, which leaves out
// work done on other threads.
BENCHMARK(BM_ParallelBlur4Workers)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParallelBlur1Worker)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainFloatGaussian)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SnapshotBlur)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();
