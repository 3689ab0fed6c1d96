// The shop's per-frame tick: between checks it only adds frame time; a check with nothing due
// compares times parsed once.
#include "board/BoardTestSupport.h"
#include "shop/ShopTestSupport.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

namespace {

struct LoadedShop {
    LoadedShop()
    {
        world.StoreCatalog(shoptest::Catalog());
        world.LoadModels();
        world.registry.DiscoverItems(lumvale::ItemRegistry::DiscoveryLevel::Unlocked, { "wood_3", "flower_2" });
        world.player.UnlockGatedFeature(std::string(lumvale::GatedFeature::Shop));
        shop = world.MakeShop();
        shop->Load(lumvale::ShopCatalog::Source::GameServer);
        world.Seconds(*shop, 1);
    }

    testsupport::TempDir dir;
    engine::Paths::ScopedDataDir scoped { dir.Path() };
    boardtest::MemoryCloudKeys cloud;
    shoptest::ShopWorld world;
    std::unique_ptr<lumvale::Shop> shop;
};

void BM_ShopTickBetweenChecks(benchmark::State& state)
{
    LoadedShop loaded;
    loaded.world.loop.RunFrames(1, 1e-9);
    for (auto _ : state)
        loaded.shop->Tick();
}
BENCHMARK(BM_ShopTickBetweenChecks);

void BM_ShopCheckWithNothingDue(benchmark::State& state)
{
    LoadedShop loaded;
    // Every tick reaches a whole second while the clock stands still, so each runs the check.
    loaded.world.loop.RunFrames(1, 1.0);
    const auto writes = loaded.cloud.writes["shop"];
    for (auto _ : state)
        loaded.shop->Tick();
    if (loaded.cloud.writes["shop"] != writes)
        state.SkipWithError("a check refreshed something");
}
BENCHMARK(BM_ShopCheckWithNothingDue);

} // namespace
