// One merge with the composed game's interstitial events tracker attached: the between-ads counter,
// the "Prefs" write (atomic, fsynced, handed to the key store's background writer), the placement
// check and its "Ad_Check" event through the real analytics service (its queue file flushed), on an
// initialised game ads manager over the mediation stand-in.
#include "ComposedGame.h"
#include "board/MergeCommand.h"
#include "platform/vendors/AdsMediationSdk.h"
#include "services/ads/AdsConfigManager.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"
#include "services/storage/SimpleStorage.h"
#include "shop/LumvaleAdManager.h"

#include <benchmark/benchmark.h>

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
    engine::AdsMediationSdk::Instance().Reset();
    engine::AdsMediationSdk::Instance().SetSynchronous(true);
    {
        bench::ComposedWorld world;
        orvani::SDK::InitHostObject();
        orvani::SDK::Stats().Init();
        orvani::SDK::Analytics()->Init();
        orvani::SDK::RemoteConfig().NewValuesFetched(
            orvani::RemoteConfig::ValueMap { { orvani::AdsConfigManager::RemoteKey, MergesPlacement() } });
        auto* ads = dynamic_cast<LumvaleAdManager*>(orvani::SDK::AdsSlot().Get());
        if (!ads) {
            state.SkipWithError("the game's ads manager is not installed");
            return;
        }
        ads->Init();
        for (int i = 0; i < 600 && !ads->Initialized(); ++i)
            world.loop.RunFrames(1, 1.0 / 60);
        if (!ads->Initialized()) {
            state.SkipWithError("the ads manager did not start");
            return;
        }
        // The composed game's tracker follows the merges.
        auto& game = world.Compose({});
        auto& prefs = game.StoragePrefs();
        ads->RegisterCounters(prefs);
        // Spaced: each merge comes after the previous one's save has landed, as in play, so each
        // starts the background writer anew.
        const bool spaced = state.range(0) != 0;
        for (auto _ : state) {
            MergeCommand::Merged.Invoke();
            if (spaced) {
                state.PauseTiming();
                orvani::SimpleStorage::Instance().Flush();
                state.ResumeTiming();
            }
        }
        state.counters["merges_between_ads"] = prefs.Data().AdData.InterstitialCounters.GetOrCreateCounterValue(
            LumvaleAdManager::AdCustomCounters::Merges);
    }
    engine::AdsMediationSdk::Instance().Reset();
}

} // namespace

// Budget: 2 ms per merge on the release build.
BENCHMARK(BM_MergeWithInterstitialTracker)->ArgName("spaced")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
