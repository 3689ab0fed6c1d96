#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/Paths.h"
#include "platform/scene/SceneManager.h"
#include "platform/vendors/CloudAnalyticsSdk.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsModules.h"
#include "services/analytics/BinaryQueue.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A fresh data folder for one benchmark, removed afterwards.
struct ScratchDir {
    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumvale-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~ScratchDir()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
};

// One event through the three trackers: the record with its queue-file write (no fsync: the force
// flush switch is off), the cloud SDK's record line and the attribution allow-list look-up.
void BM_AnalyticsLogEvent(benchmark::State& state)
{
    ScratchDir dir;
    engine::Paths::ScopedDataDir data(dir.path);
    engine::ManualClock clock;
    engine::FrameLoop loop(clock);
    engine::FrameLoop::ScopedCurrent current(loop);
    engine::SceneManager scenes(loop);
    orvani::SDK::RemoteConfig().NewValuesFetched(orvani::RemoteConfig::ValueMap {
        { "analytics_binary_queue_force_flush", false }, { "appsflyer_event_whitelist", "level_up,purchase" } });
    orvani::InstallAnalyticsModules();
    orvani::SDK::InitHostObject();
    orvani::SDK::Stats().Init();
    orvani::SDK::Analytics()->Init();
    loop.RunFrames(30, 0.02); // the cloud SDK's dependency check answers
    auto& analytics = *orvani::Analytics::Instance();

    const orvani::analytics::TextMap payload { { "amount", "25" }, { "currency", "coins" }, { "source", "order" } };
    for (auto _ : state)
        analytics.LogEvent("Currency_Transaction", "count", "25", payload);
    state.SetItemsProcessed(state.iterations());
    orvani::SDK::Reset();
    engine::CloudAnalyticsSdk::Instance().Reset();
}
BENCHMARK(BM_AnalyticsLogEvent)->Iterations(100000)->Unit(benchmark::kMicrosecond);

// 10 000 records of 120 bytes appended, then removed in batches of 50 as the uploads take them.
void BM_BinaryQueueAppendPop(benchmark::State& state)
{
    ScratchDir dir;
    const std::vector<std::uint8_t> record(120, 0x5a);
    int round = 0;
    for (auto _ : state) {
        orvani::BinaryQueue queue(false, dir.path / ("queue" + std::to_string(round++)));
        queue.Initialize();
        for (int i = 0; i < 10000; ++i)
            queue.Add(record);
        for (int i = 0; i < 200; ++i)
            queue.Dequeue(50);
        benchmark::DoNotOptimize(queue.ElementCount());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_BinaryQueueAppendPop)->Unit(benchmark::kMillisecond);

} // namespace
