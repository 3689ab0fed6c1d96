// One order-matcher pass (matching, then the cell highlights) with 8 current story orders of 3 tasks
// each on a full 7x9 board: every task needs three entries over 8 item ids, one id twice.
#include "board/BoardLogic.h"
#include "progression/IBoardPresenter.h"
#include "progression/OrderController.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "OrderBenchSupport.h"

using namespace lumvale;

namespace {

constexpr int ItemIds = 8;
constexpr int Orders = 8;
constexpr int TasksPerOrder = 3;

std::string ItemId(int i)
{
    return "item_" + std::to_string(i % ItemIds);
}

class Funnel final : public IFunnelAttributes, public PlayerModel::IAnalytics {
public:
    std::int32_t GetAttribute(const std::string&) override { return 3; }
    void SetAttribute(const std::string&, std::int32_t) override { }
    void LogCollectable(const Collectable&, const AdditionalAnalyticsEventData&, const std::string&, bool) override { }
    void LogEnergyRefreshTransaction(const std::string&, std::int32_t, const std::string&, const std::string&) override
    { }
    void LogGiftBagItem(const AdditionalAnalyticsEventData&, std::int32_t) override { }
    void LogBoardItemTransaction(const AdditionalAnalyticsEventData&, std::int32_t, const std::string&) override { }
    void LogUnlockExpert(const std::string&, const std::string&, const std::string&) override { }
    void LogUserFunnel(
        const std::string&, const std::string&, double, const std::map<std::string, std::string>&) override
    { }
    void LogAdditionalUserFunnel(const std::string&, const std::string&, const std::string&) override { }
    void LogUserAcquisition(const std::string&) override { }
    void LogLevelUp(const std::string&, float) override { }
    void LogUnlock(const std::string&) override { }
    double FunnelTime() const override { return 0; }
};

class Slot final : public IBoardSlot {
public:
    Slot(const BoardLogic& board, Cell cell)
        : board_(board)
        , cell_(cell)
    { }
    bool IsLocked() const override { return board_.IsLocked(cell_); }
    const Item* SlotItem() const override { return board_.Item(cell_).get(); }
    void SetHighlight(SlotHighlightMode mode) override { mode_ = mode; }

private:
    const BoardLogic& board_;
    Cell cell_;
    SlotHighlightMode mode_ = SlotHighlightMode::None;
};

class BoardView final : public IBoardPresenter {
public:
    explicit BoardView(const BoardLogic& board)
    {
        for (std::int32_t y = 0; y < board.BoardSize().y; ++y)
            for (std::int32_t x = 0; x < board.BoardSize().x; ++x)
                owned_.push_back(std::make_unique<Slot>(board, Cell { x, y }));
        for (const auto& slot : owned_)
            slots_.push_back(slot.get());
    }
    const std::vector<IBoardSlot*>* Slots() const override { return &slots_; }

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
        if (i + 1 < ItemIds)
            config.MergeInto = ItemId(i + 1);
        response.Items.push_back(config);
    }
    response.Lines = { line };
    return response;
}

struct Scene : bench::AlbumScene {
    Scene()
        : AlbumScene(Catalogue(), StoryOrders())
    {
        LoadAlbum();
        // A full board: the ids in turn, every ninth item bubbled and a locked bottom row.
        auto& board = boardLogic.GetBoard();
        int n = 0;
        for (std::int32_t y = 0; y < board.Height(); ++y) {
            for (std::int32_t x = 0; x < board.Width(); ++x, ++n) {
                ItemData data(&catalog.GetItemConfig(ItemId(n * 5)));
                if (n % 9 == 4)
                    data.AddAbilities({ "bubble" });
                board.Item(x, y, factory.Create(std::move(data)));
            }
        }
        for (std::int32_t x = 0; x < board.Width(); ++x)
            board.SetLockState(x, board.Height() - 1, true);
    }

    Funnel funnel;
    BoardLogic boardLogic { 7, 9 };
    Item::Factory factory { ItemServices { &catalog, &registry, &boardLogic, nullptr, &loop } };
    BoardView view { boardLogic };
    OrderController controller { boardLogic, &view, album, funnel, funnel };
};

void BM_OrderMatcherPass(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        scene.controller.Validate();
        scene.controller.LateTick();
    }
    int ready = 0;
    for (const auto& order : scene.album.GetCurrentOrders())
        ready += order->CurrentTask().IsReady() ? 1 : 0;
    state.counters["orders"] = static_cast<double>(scene.album.GetCurrentOrders().size());
    state.counters["ready"] = ready;
}
BENCHMARK(BM_OrderMatcherPass);

} // namespace
