#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Task.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using engine::Task;
using engine::TaskCompletionSource;

Task<> AwaitCompleted(benchmark::State* state, const Task<int>* done)
{
    for (auto _ : *state) {
        int value = co_await *done;
        benchmark::DoNotOptimize(value);
    }
}

// One await of a task that has already completed: no suspension.
void BM_AwaitCompletedTask(benchmark::State& state)
{
    const auto done = Task<int>::FromResult(1);
    auto run = AwaitCompleted(&state, &done);
}
BENCHMARK(BM_AwaitCompletedTask);

Task<int> Immediate(int value)
{
    co_return value;
}

Task<> CallAndAwait(benchmark::State* state)
{
    for (auto _ : *state) {
        int value = co_await Immediate(1);
        benchmark::DoNotOptimize(value);
    }
}

// Calling an async function that completes at once, then awaiting it (includes its frame).
void BM_CallAndAwaitCompletedTask(benchmark::State& state)
{
    auto run = CallAndAwait(&state);
}
BENCHMARK(BM_CallAndAwaitCompletedTask);

struct Relay {
    TaskCompletionSource<int>* source = nullptr;
    long long sum = 0;
};

Task<> Consume(Relay* relay)
{
    for (;;) {
        TaskCompletionSource<int> source;
        relay->source = &source;
        int value = co_await source.GetTask();
        relay->sum += value;
    }
}

// One await that suspends and is resumed inline by a completion: a fresh source and its task, the
// suspension, the resume and the hand-over to the awaiter.
void BM_AwaitSuspendedThenResumedTask(benchmark::State& state)
{
    Relay relay;
    auto consumer = Consume(&relay);
    for (auto _ : state)
        relay.source->SetResult(1);
    benchmark::DoNotOptimize(relay.sum);
}
BENCHMARK(BM_AwaitSuspendedThenResumedTask);

// A frame with nothing to do but 200 tick entries.
void BM_EmptyFrameWith200Ticks(benchmark::State& state)
{
    engine::ManualClock clock;
    engine::FrameLoop loop(clock);
    int ticks = 0;
    std::vector<engine::FrameLoop::Registration> entries;
    for (int i = 0; i < 200; ++i)
        entries.push_back(loop.AddTick([&ticks] { ++ticks; }));
    for (auto _ : state)
        loop.RunFrame();
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_EmptyFrameWith200Ticks);

} // namespace
