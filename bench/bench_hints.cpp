// The hint searches that run every frame while nothing is found: the game screen idle over a full
// board without a mergeable pair, no ready order and no charged producer.
#include "ComposedGame.h"

#include "board/BoardLogic.h"
#include "board/Item.h"
#include "board/ItemAbilityData.h"
#include "board/ItemCatalog.h"
#include "board/ItemData.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/ScreenHUD.h"
#include "onboarding/HintWatchers.h"
#include "postcards/MetagameScreen.h"
#include "progression/Order.h"
#include "progression/PostcardAlbum.h"

#include <benchmark/benchmark.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace lumvale;

// The benchmarks cast their argument to this type, so the order counts: Arg(0) is DistinctItems
// and Arg(1) is EqualImmovableItems.
enum class Layout {
    // Every cell a different mergeable id where the catalogue has enough, merge-blocked fillers after.
    DistinctItems,
    // Sixty-three equal items, all immovable: every candidate is walked against every other.
    EqualImmovableItems,
};

// Opens the game screen and overwrites all 63 cells so that the hint searches run in full and find
// nothing. The constructor throws if it can't reach that state, so a benchmark never times the
// wrong board.
class IdleFullBoard {
public:
    explicit IdleFullBoard(Layout layout)
    {
        WaitFor<MetagameScreen>()->OnClickPlay();
        WaitFor<ScreenHUD>();
        auto& installer = bench::ComposedGame::App()->Installer();
        // Collects the ids that current orders ask for. Placing one of them could make an order
        // ready and give the hints something to find.
        std::set<std::string> wanted;
        for (const auto& order : installer.Album().GetCurrentOrders())
            for (const auto& task : order->Tasks())
                for (const auto& required : task->RequiredItems())
                    wanted.insert(required.Id);
        std::vector<std::string> ids;
        // Keeps ids that can merge but bring no other behaviour: no collectables, producers or
        // locks, and nothing an order wants.
        for (const auto& config : installer.Catalog().Items())
            if (config.MergeInto && !config.Collectable && !config.ActiveProducer && !config.PassiveProducer
                && !config.Lock && !wanted.contains(config.Id))
                ids.push_back(config.Id);
        if (ids.empty())
            throw std::runtime_error("no item id free of the orders");
        auto& board = installer.Board();
        // Walks the board row by row, seven columns by nine rows: i = 10 is cell {3, 1} and i = 62
        // is cell {6, 8}.
        for (std::int32_t i = 0; i < 63; ++i) {
            const Cell cell { i % 7, i / 7 };
            board.SetLockState(cell.x, cell.y, false);
            std::vector<std::string> abilities;
            // The first id is the default for both layouts. Equal items all keep it and are made
            // immovable. Distinct items replace it while ids last, and later cells keep it with
            // merging blocked, so they don't pair with cell 0. With 40 ids, cells 0 to 39 differ
            // and cells 40 to 62 are blocked copies.
            std::string id = ids[0];
            if (layout == Layout::EqualImmovableItems)
                abilities.emplace_back(ItemAbilityData::ImmovableAbility);
            else if (static_cast<std::size_t>(i) < ids.size())
                id = ids[static_cast<std::size_t>(i)];
            else
                abilities.emplace_back(ItemAbilityData::BlockMergeAbility);
            ItemData data(&installer.Catalog().GetItemConfig(id));
            data.AddAbilities(abilities);
            auto item = board.Services().itemFactory->Create(std::move(data));
            board.Set(cell, item, nullptr);
            item->OnCreate();
        }
        board.ApplyResult();
        // Past every idle wait, so each watcher searches in every frame.
        for (int frame = 0; frame < 60 * 12; ++frame)
            game.RunFrame();
        // Confirms both conditions the timings rest on: no merge pair is currently hinted, and the
        // grid is full.
        if (!Hints().Merge().CurrentItems().empty() || !Hints().Grid().IsGridFull())
            throw std::runtime_error("the board is not full without a pair");
    }

    // Looks the component up by object name in the live scene, so it may be called only while a
    // composed game with its application object exists.
    static HintWatchers& Hints()
    {
        return engine::GameObject::Find("LumvaleApplication")->GetComponent<GameTutorials>()->Watchers();
    }
    static HintManager& Manager()
    {
        return engine::GameObject::Find("LumvaleApplication")->GetComponent<GameTutorials>()->Hints();
    }

    bench::ComposedGame game;

private:
    // Runs up to 2400 frames until the top of the navigation stack is a TScreen, then 40 more
    // before returning it. The pointer doesn't own the screen. A screen of another type on top
    // just means waiting on, and running out of frames throws.
    template <class TScreen> TScreen* WaitFor()
    {
        for (int frame = 0; frame < 2400; ++frame) {
            const auto& stack = bench::ComposedGame::App()->Navigation().Stack();
            if (!stack.empty() && stack.back())
                if (auto* screen = dynamic_cast<TScreen*>(&*stack.back())) {
                    for (int i = 0; i < 40; ++i)
                        game.RunFrame();
                    return screen;
                }
            game.RunFrame();
        }
        throw std::runtime_error("the screen did not open");
    }
};

// Calls the pair search directly with no frames between calls, so layout, drawing and the other
// watchers stay out of the figure.
void BM_MergePairSearch(benchmark::State& state)
{
    IdleFullBoard board(static_cast<Layout>(state.range(0)));
    auto& merge = IdleFullBoard::Hints().Merge();
    for (auto _ : state)
        benchmark::DoNotOptimize(merge.SetMergeItemsHint());
}
BENCHMARK(BM_MergePairSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Times the manager's whole tick on the same boards, again without running the frame around it.
void BM_HintManagerTick(benchmark::State& state)
{
    IdleFullBoard board(static_cast<Layout>(state.range(0)));
    auto& manager = IdleFullBoard::Manager();
    for (auto _ : state)
        manager.Tick();
}
BENCHMARK(BM_HintManagerTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
