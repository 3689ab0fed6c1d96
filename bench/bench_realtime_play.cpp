// Real-time play on the game's own file store: the composed game with the game screen open and a
// full board, frames paced to 60 a second on the wall clock, and a merge every half second through
// the board service (its saves, the late-tick save of the board and the key writer included).
// Prints the frames' wall times as percentiles. Targets: no frame over 33 ms, the 99th percentile
// within 16.7 ms.
#include "ComposedGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

using namespace lumvale;

namespace {

using WallClock = std::chrono::steady_clock;

double Percentile(std::vector<double> sorted, double share)
{
    const auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

void BM_RealTimePlayWithAMergeEveryHalfSecond(benchmark::State& state)
{
    bench::ComposedGame process;
    if (!process.OpenGameScreen()) {
        state.SkipWithError("the game screen did not open");
        return;
    }
    auto& game = process.App()->Installer();
    auto& board = game.Board();
    const auto& flower = game.Catalog().GetItemConfig("flower_1");
    // Pairs of one item side by side, refilled between frames when every pair has merged.
    auto fill = [&] {
        for (std::int32_t cell = 0; cell < 62; ++cell) {
            const Cell at { cell % 7, cell / 7 };
            if (const auto& item = board.GetBoard().Item(at)) {
                item->OnDestroy();
                board.GetBoard().Item(at, nullptr);
            }
            auto item = game.ItemFactory().Create(ItemData(&flower));
            board.GetBoard().Item(at, item);
            item->OnCreate();
        }
    };
    constexpr int FramesPerSecond = 60;
    constexpr int FramesBetweenMerges = FramesPerSecond / 2;
    const int frames = static_cast<int>(state.range(0)) * FramesPerSecond;
    const auto framePeriod = std::chrono::duration<double>(1.0 / FramesPerSecond);
    std::vector<double> milliseconds;
    milliseconds.reserve(static_cast<std::size_t>(frames));
    int merges = 0;
    for (auto _ : state) {
        fill();
        int pair = 0;
        auto next = WallClock::now();
        auto previous = next;
        for (int frame = 0; frame < frames; ++frame) {
            std::this_thread::sleep_until(next);
            const auto start = WallClock::now();
            if (frame % FramesBetweenMerges == 0) {
                if (pair == 31) {
                    fill();
                    pair = 0;
                }
                const Cell source { (2 * pair) % 7, (2 * pair) / 7 };
                const Cell destination { (2 * pair + 1) % 7, (2 * pair + 1) / 7 };
                benchmark::DoNotOptimize(board.ResolveTwoPositions(source, destination));
                ++pair;
                ++merges;
            }
            process.RunFrame(std::chrono::duration<double>(start - previous).count());
            previous = start;
            milliseconds.push_back(std::chrono::duration<double, std::milli>(WallClock::now() - start).count());
            next += std::chrono::duration_cast<WallClock::duration>(framePeriod);
        }
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["merges"] = merges;
    state.counters["p50_ms"] = Percentile(milliseconds, 0.50);
    state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
    state.counters["max_ms"] = milliseconds.back();
    state.counters["frames_over_33ms"]
        = static_cast<double>(milliseconds.end() - std::upper_bound(milliseconds.begin(), milliseconds.end(), 33.0));
}
BENCHMARK(BM_RealTimePlayWithAMergeEveryHalfSecond)
    ->ArgName("seconds")
    ->Arg(20)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
