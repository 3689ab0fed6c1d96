// One merge with the interstitial events tracker attached: the between-ads counter, the "Prefs"
// write (atomic, fsynced), the placement check and its "Ad_Check" event through the real analytics
// service, on an initialised game ads manager over the mediation stand-in.
#include "OrderBenchSupport.h"
#include "board/MergeCommand.h"
#include "board/PlayerModel.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/Paths.h"
#include "platform/scene/SceneManager.h"
#include "platform/vendors/AdsMediationSdk.h"
#include "services/ads/AdsConfigManager.h"
#include "services/analytics/AnalyticsModules.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"
#include "shell/LocalStoragePrefs.h"
#include "shop/InterstitialEventsTracker.h"
#include "shop/LumvaleAdManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace lumvale;

namespace {

nlohmann::json MergesPlacement()
{
    // A minimum no run reaches: every merge runs the whole check and is refused.
    const nlohmann::json rule = { { "type", "custom" }, { "key", LumvaleAdManager::AdCustomCounters::Merges },
        { "min_count_between_interstitials", 1'000'000'000 } };
    return { { "placements",
        { { LumvaleAdManager::AdPlacements::ItemsMerged,
            { { "interstitial_probability", 1.0 },
                { "interstitial",
                    { { "ad_frequency_restrictions",
                        { { "operator", "and" },
                            { "rules", { { { "operator", "and" }, { "rules", { rule } } } } } } } } } } } } } };
}

void BM_MergeWithInterstitialTracker(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path() / "lumvale_bench_interstitial_merge";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        engine::Paths::ScopedDataDir data(dir);
        engine::ManualClock clock;
        engine::FrameLoop loop(clock);
        engine::FrameLoop::ScopedCurrent current(loop);
        engine::SceneManager scenes(loop);
        engine::AdsMediationSdk::Instance().Reset();
        engine::AdsMediationSdk::Instance().SetSynchronous(true);
        orvani::InstallAnalyticsModules();
        orvani::SDK::InitHostObject();
        orvani::SDK::Stats().Init();
        orvani::SDK::Analytics()->Init();
        orvani::SDK::RemoteConfig().NewValuesFetched(
            orvani::RemoteConfig::ValueMap { { orvani::AdsConfigManager::RemoteKey, MergesPlacement() } });
        auto ads = std::make_shared<LumvaleAdManager>();
        orvani::SDK::AdsSlot().Set(ads);
        ads->Init();
        for (int i = 0; i < 600 && !ads->Initialized(); ++i)
            loop.RunFrames(1, 1.0 / 60);
        if (!ads->Initialized()) {
            state.SkipWithError("the ads manager did not start");
            return;
        }
        LocalStoragePrefs prefs;
        bench::Quiet quiet;
        auto catalog = *ItemCatalog::Load(ItemCatalogResponse {});
        ItemRegistry registry { catalog, {} };
        bench::QuietPlayer player { quiet, catalog, registry };
        ads->RegisterCounters(prefs);
        InterstitialEventsTracker tracker(player.model, prefs, *ads);
        for (auto _ : state)
            MergeCommand::Merged.Invoke();
        state.counters["merges_between_ads"] = prefs.Data().AdData.InterstitialCounters.GetOrCreateCounterValue(
            LumvaleAdManager::AdCustomCounters::Merges);
        orvani::SDK::Reset();
        engine::AdsMediationSdk::Instance().Reset();
    }
    std::filesystem::remove_all(dir);
}

} // namespace

// Budget: 2 ms per merge on the release build.
BENCHMARK(BM_MergeWithInterstitialTracker)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
