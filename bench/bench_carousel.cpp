// The order carousel on the composed game's screen, headless: a refresh with one story group and
// five expert groups whose orders did not change, an idle frame with few and with many orders, a
// frame of a ribbon being pulled, and a frame of a level-up's reward flying four bursts of ten
// items.
#include "hud/BoardView.h"
#include "hud/CarouselOrderRibbonPresenter.h"
#include "hud/CarouselPresenter.h"
#include "hud/ItemCollectionConfig.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/ScreenHUD.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PointerEvents.h"
#include "postcards/MetagameScreen.h"
#include "progression/Order.h"
#include "progression/PostcardAlbum.h"
#include "progression/Reward.h"

#include "AllocationCount.h"
#include "ComposedGame.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

using namespace lumvale;

namespace {

// The game screen over a world with experts' random orders (five unless told) besides the story
// orders.
class CarouselScene {
public:
    explicit CarouselScene(int experts = 5)
        : game(process.LoadScene())
    {
        auto& navigation = bench::ComposedGame::App()->Navigation();
        // The main screen's start-up sequence first settles on the lobby.
        for (int frame = 0; frame < 600 && !Top<MetagameScreen>(); ++frame)
            process.RunFrame(0.25);
        navigation.Push<ScreenHUD>(ScreenHUDIntent { "bench" }, false);
        for (int expert = 1; expert <= experts; ++expert) {
            const auto id = "bench_expert_" + std::to_string(expert);
            auto config = std::make_shared<OrderConfig>(nlohmann::json { { "id", id + "_order" }, { "expert", id },
                { "required_items", { { { "id", "flower_2" }, { "quantity", 1 } } } },
                { "rewards", { { { "reward_type", "coins" }, { "quantity", 10 } } } } }
                                                            .get<OrderConfig>());
            game.Album().AppendRandomOrder(std::make_shared<OrderData>(OrderType::Random, config)).StartOrder();
        }
        for (int frame = 0; frame < 120; ++frame)
            process.RunFrame();
        if (!Top<ScreenHUD>())
            throw std::runtime_error("the game screen did not open");
        carousel = Top<ScreenHUD>()->carousel;
        carousel->UpdateOrders();
        for (int frame = 0; frame < 120; ++frame)
            process.RunFrame();
    }

    template <class TScreen> static TScreen* Top()
    {
        const auto& stack = bench::ComposedGame::App()->Navigation().Stack();
        return stack.empty() || !stack.back() ? nullptr : dynamic_cast<TScreen*>(&*stack.back());
    }
    static std::size_t Groups() { return engine::GameObject::Find("OrderContainer")->GetTransform().ChildCount(); }

    bench::ComposedGame process;
    GameInstaller& game;
    CarouselPresenter* carousel = nullptr;
};

void BM_CarouselRefreshWithUnchangedOrders(benchmark::State& state)
{
    CarouselScene scene;
    const auto groups = CarouselScene::Groups();
    const auto before = benchsupport::Allocations();
    for (auto _ : state)
        scene.carousel->UpdateOrders();
    state.counters["groups"] = static_cast<double>(groups);
    state.counters["groups_created"] = static_cast<double>(CarouselScene::Groups() - groups);
    state.counters["allocs_per_refresh"] = benchmark::Counter(
        static_cast<double>(benchsupport::Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CarouselRefreshWithUnchangedOrders);

// An idle frame of the game screen with this many expert orders on the carousel besides the
// story's. Target: 0.5 ms with 50.
void BM_CarouselIdleFrame(benchmark::State& state)
{
    CarouselScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.process.RunFrame();
    state.counters["groups"] = static_cast<double>(CarouselScene::Groups());
}
BENCHMARK(BM_CarouselIdleFrame)->ArgName("orders")->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_RibbonPullFrame(benchmark::State& state)
{
    CarouselScene scene;
    std::shared_ptr<Order> order;
    for (const auto& candidate : scene.game.Album().GetCurrentOrderedOrders())
        if (!order && !candidate->AllTasksCompleted())
            order = candidate;
    auto* ribbon = order ? scene.carousel->FindRibbon(*order) : nullptr;
    if (!ribbon) {
        state.SkipWithError("no ribbon to pull");
        return;
    }
    engine::PointerEventData data;
    ribbon->OnBeginDrag(data);
    float step = -10;
    // Warm: the first frames of a pull, and the first round of the once-a-second work, set up what
    // later frames reuse.
    for (int frame = 0; frame < 120; ++frame) {
        data.delta = { 0, step = -step };
        ribbon->OnDrag(data);
        scene.process.RunFrame();
    }
    std::int64_t allocations = 0;
    int framesAllocating = 0;
    for (auto _ : state) {
        const auto before = benchsupport::Allocations();
        data.delta = { 0, step = -step };
        ribbon->OnDrag(data);
        scene.process.RunFrame();
        const auto made = benchsupport::Allocations() - before;
        allocations += made;
        framesAllocating += made > 0 ? 1 : 0;
    }
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["allocs_per_frame"]
        = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // The pull's frames allocate nothing; the few that do carry the session's timed work (the
    // auto-save and its upload, the session's end time, the idle hints).
    state.counters["frames_allocating"] = framesAllocating;
    ribbon->OnEndDrag(data);
}
// A pull held for a minute of the manual clock, so the once-a-second work (the session's end time,
// the daily storage check, their timers) and the idle hints run inside the count.
BENCHMARK(BM_RibbonPullFrame)->Iterations(3600);

void BM_LevelUpFrameFlyingFourBurstsOfTen(benchmark::State& state)
{
    CarouselScene scene;
    // Four resources of 20 each fly ten copies apiece.
    const auto reward = scene.game.RewardFactory().Create(
        nlohmann::json::parse(R"([{"reward_type":"coins","quantity":20},{"reward_type":"gems","quantity":20},
            {"reward_type":"energy","quantity":20},{"reward_type":"xp","quantity":20}])")
            .get<std::vector<RewardConfig>>());
    // Where the top bar's counters stand.
    auto& collection = engine::GameObject::Find("BoardView")->GetComponent<BoardView>()->Collection();
    float x = -300;
    for (const auto type : { ResourceType::Coins, ResourceType::Gems, ResourceType::Energy, ResourceType::Reputation })
        collection.SetResourceItemTopBarPosition(type, { x += 120, 800, 0 });
    bool landed = true;
    auto complete = reward->ItemsFlightComplete.Subscribe([&](const Reward&) { landed = true; });
    for (auto _ : state) {
        if (landed) {
            state.PauseTiming();
            landed = false;
            reward->SpawnFlyingItems(std::vector<engine::Vector3>(4, engine::Vector3 { 0, 0, 0 }));
            state.ResumeTiming();
        }
        scene.process.RunFrame();
    }
}
BENCHMARK(BM_LevelUpFrameFlyingFourBurstsOfTen);

} // namespace
