// Opening the shop to its first frame: the push, the tiles of the Coins tab, one frame of layout and
// the draw list; and a frame of the open Offers tab with every countdown running.
#include "shop/ShopScreenTestSupport.h"

#include "platform/render/DrawList.h"

#include <benchmark/benchmark.h>

namespace {

class OpenShop final : public shoptest::ShopScreenFixture {
public:
    OpenShop() { LoadShop(true); }
    void TestBody() override { }
    using shoptest::ShopScreenFixture::host;
    using shoptest::ShopScreenFixture::opener;
    using shoptest::ShopScreenFixture::RunFrames;
    using shoptest::ShopScreenFixture::Top;
    using shoptest::ShopScreenFixture::ui;
};

void BM_ShopOpenToFirstFrame(benchmark::State& state)
{
    OpenShop world;
    for (auto _ : state) {
        world.opener->OpenShopScreen(
            lumvale::ShopScreen::Intent(lumvale::ResourceType::Coins, "Game_Screen", "game_screen", ""));
        world.RunFrames(1);
        engine::DrawList list;
        world.ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list);
        state.PauseTiming();
        world.host->PopEverything(false);
        world.RunFrames(2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopOpenToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ShopFrameWithCountdowns(benchmark::State& state)
{
    OpenShop world;
    world.opener->OpenShopScreen(
        lumvale::ShopScreen::Intent(lumvale::ResourceType::Energy, "Game_Screen", "game_screen", ""));
    world.RunFrames(40);
    if (!world.Top())
        state.SkipWithError("the shop did not open");
    for (auto _ : state)
        world.RunFrames(1);
}
BENCHMARK(BM_ShopFrameWithCountdowns)->Unit(benchmark::kMicrosecond);

} // namespace
