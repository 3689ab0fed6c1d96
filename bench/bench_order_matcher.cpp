// One order-matcher pass (matching, then the cell highlights) with 8 current story orders of 3 tasks
// each on a full 7x9 board: every task needs three entries over 8 item ids, one id twice.
#include "ComposedGame.h"
#include "board/BoardLogic.h"
#include "progression/IBoardPresenter.h"
#include "progression/OrderController.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace lumvale;

namespace {

// Times the order controller's Validate and LateTick together over a filled board. Scene composes
// a game from Catalogue and StoryOrders, hands it a BoardView as its board presenter, then fills
// and locks the cells. The view's slots read the live board through a pointer that is set only
// after the game is composed, so that order of steps matters. The ids wrap at ItemIds, which lets
// the orders and the board use the same eight items.
constexpr int ItemIds = 8;
constexpr int Orders = 8;
constexpr int TasksPerOrder = 3;

std::string ItemId(int i)
{
    return "item_" + std::to_string(i % ItemIds);
}

// A cell view over the composed board, which exists only once the view is handed in.
class Slot final : public IBoardSlot {
public:
    // Keeps a reference to the caller's pointer, not a copy of it, so a board assigned later is
    // seen here. The argument must be a lasting const BoardLogic* variable; a BoardLogic* would
    // convert to a temporary and leave the reference dangling.
    Slot(const BoardLogic* const& board, Cell cell)
        : board_(board)
        , cell_(cell)
    { }
    bool IsLocked() const override { return board_->IsLocked(cell_); }
    const Item* SlotItem() const override { return board_->Item(cell_).get(); }
    // Only stores the mode, so no drawing is timed with the pass.
    void SetHighlight(SlotHighlightMode mode) override { mode_ = mode; }

private:
    const BoardLogic* const& board_;
    Cell cell_;
    SlotHighlightMode mode_ = SlotHighlightMode::None;
};

class BoardView final : public IBoardPresenter {
public:
    // Slots go in row by row, so cell (2, 1) is at index 1 * 7 + 2 = 9. Each slot refers to this
    // object's board member, so the view must stay at its address.
    BoardView()
    {
        for (std::int32_t y = 0; y < 9; ++y)
            for (std::int32_t x = 0; x < 7; ++x)
                owned_.push_back(std::make_unique<Slot>(board, Cell { x, y }));
        for (const auto& slot : owned_)
            slots_.push_back(slot.get());
    }
    const std::vector<IBoardSlot*>* Slots() const override { return &slots_; }

    const BoardLogic* board = nullptr;

private:
    std::vector<std::unique_ptr<Slot>> owned_;
    std::vector<IBoardSlot*> slots_;
};

std::vector<OrderConfig> StoryOrders()
{
    std::vector<OrderConfig> orders;
    for (int i = 0; i < Orders; ++i) {
        OrderConfig order;
        order.Id = "story_" + std::to_string(i);
        order.Position = i + 1;
        order.Tasks.emplace();
        for (int t = 0; t < TasksPerOrder; ++t) {
            OrderTaskConfig task;
            task.Id = order.Id + "_" + std::to_string(t);
            task.Position = t + 1;
            // Order 7, task 2 starts at 9, which wraps to item_1: three of item_1, one of item_4
            // (12 wraps to 4), then two more of item_1.
            task.RequiredItems = std::vector<RequiredItemConfig> { { ItemId(i + t), 3 }, { ItemId(i + t + 3), 1 },
                { ItemId(i + t), 2 } };
            order.Tasks->push_back(std::move(task));
        }
        orders.push_back(std::move(order));
    }
    return orders;
}

ItemCatalogResponse Catalogue()
{
    ItemCatalogResponse response;
    ItemLineConfig line;
    line.Id = "things";
    line.ItemId = ItemId(0);
    for (int i = 0; i < ItemIds; ++i) {
        ItemConfig config;
        config.Id = ItemId(i);
        config.Level = i + 1;
        // The last item gets no merge target; ItemId(8) would wrap to item_0 and close the chain
        // into a ring.
        if (i + 1 < ItemIds)
            config.MergeInto = ItemId(i + 1);
        response.Items.push_back(config);
    }
    response.Lines = { line };
    return response;
}

// The game composed over the story; a full board: the ids in turn, every ninth item bubbled and a
// locked bottom row.
struct Scene {
    Scene()
    {
        // The port must be set before Compose, while the view's board can be set only after it,
        // when the game exists.
        world.ports.boardPresenter = &view;
        auto& game = world.Compose(bench::OnePostcardWorld(Catalogue(), StoryOrders()));
        view.board = &game.Board();
        auto& board = game.Board().GetBoard();
        int n = 0;
        for (std::int32_t y = 0; y < board.Height(); ++y) {
            for (std::int32_t x = 0; x < board.Width(); ++x, ++n) {
                // Steps of 5 share no factor with 8, so the ids run 0, 5, 2, 7, 4, 1, 6, 3 and
                // then repeat.
                ItemData data(&game.Catalog().GetItemConfig(ItemId(n * 5)));
                // On 63 cells this picks n = 4, 13, 22 and so on to 58, seven items in all.
                if (n % 9 == 4)
                    data.AddAbilities({ "bubble" });
                board.Item(x, y, game.ItemFactory().Create(std::move(data)));
            }
        }
        for (std::int32_t x = 0; x < board.Width(); ++x)
            board.SetLockState(x, board.Height() - 1, true);
    }
    OrderController& Controller() { return world.game->Orders(); }
    PostcardAlbum& Album() { return world.game->Album(); }

    // Declared before world, so the presenter outlives the game that was given its address.
    BoardView view;
    bench::ComposedWorld world;
};

void BM_OrderMatcherPass(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        scene.Controller().Validate();
        scene.Controller().LateTick();
    }
    int ready = 0;
    // An order counts through its current task alone, as the last pass left it.
    for (const auto& order : scene.Album().GetCurrentOrders())
        ready += order->CurrentTask().IsReady() ? 1 : 0;
    state.counters["orders"] = static_cast<double>(scene.Album().GetCurrentOrders().size());
    state.counters["ready"] = ready;
}
BENCHMARK(BM_OrderMatcherPass);

} // namespace
