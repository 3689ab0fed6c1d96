// One frame of the board: 63 items on the tick list, each finding its cell and ticking its
// abilities, which read their records' timers against the clock.
#include "board/IItemBoard.h"
#include "board/Item.h"
#include "board/ItemCatalog.h"
#include "board/ItemRegistry.h"
#include "board/UnixTimestamp.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"

#include "BoardBenchCatalogue.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_map>
#include <vector>

using namespace lumvale;

namespace {

class IndexedBoard final : public IItemBoard {
public:
    void Place(std::shared_ptr<Item> item, Cell cell)
    {
        cells_[item.get()] = cell;
        items_.push_back(std::move(item));
    }
    std::optional<Cell> TryGetItemCoordinates(const Item& item) const override
    {
        auto it = cells_.find(&item);
        if (it == cells_.end())
            return std::nullopt;
        return it->second;
    }
    void ForEachItem(const std::function<void(const Item&)>& visit) const override
    {
        for (const auto& item : items_)
            visit(*item);
    }
    const std::vector<std::shared_ptr<Item>>& Items() const { return items_; }

private:
    std::unordered_map<const Item*, Cell> cells_;
    std::vector<std::shared_ptr<Item>> items_;
};

double checksum = 0;

// Timer reads as the producer, chest and bubble ticks make them: their record against now.
class ActiveTimer final : public ItemAbilityOf<ItemActiveProducerAbilityData> {
public:
    using ItemAbilityOf::ItemAbilityOf;
    void ProcessTick(Cell) override
    {
        const double now = UnixTimestamp::GetTotalMilliseconds();
        const auto& record = TypedData();
        checksum += (now >= record.Timestamp ? 1 : 0) + (now >= record.ResetTimestamp ? 1 : 0) + record.SpentCharges;
    }
};

class PassiveTimer final : public ItemAbilityOf<ItemPassiveProducerAbilityData> {
public:
    PassiveTimer(Item& item, std::shared_ptr<ItemPassiveProducerAbilityData> data)
        : ItemAbilityOf(item, std::move(data))
        , cooldownMs_(item.Config().PassiveProducer->ChargeCooldown * 1000.0)
    { }
    void ProcessTick(Cell) override
    {
        const double elapsed = UnixTimestamp::GetTotalMilliseconds() - TypedData().Timestamp;
        checksum += cooldownMs_ > 0 ? elapsed / cooldownMs_ : 0;
    }

private:
    double cooldownMs_;
};

class FinishTimer final : public ItemAbility {
public:
    FinishTimer(Item& item, std::shared_ptr<ItemAbilityData> data, const std::optional<double>* finishAt)
        : ItemAbility(item, std::move(data))
        , finishAt_(finishAt)
    { }
    void ProcessTick(Cell cell) override
    {
        if (*finishAt_)
            checksum += (UnixTimestamp::GetTotalMilliseconds() - **finishAt_) + cell.x;
    }

private:
    const std::optional<double>* finishAt_;
};

void BM_BoardFrameTick(benchmark::State& state)
{
    engine::ManualClock clock;
    engine::FrameLoop loop(clock);
    engine::FrameLoop::ScopedCurrent current(loop);
    auto catalog = *ItemCatalog::Load(bench::BoardBenchCatalogue());
    ItemRegistry registry(catalog, {});
    IndexedBoard board;
    Item::Factory factory(ItemServices { &catalog, &registry, &board, nullptr, &loop });
    factory.RegisterAbility(ItemAbilityData::ActiveProducerType, [](Item& item, std::shared_ptr<ItemAbilityData> d) {
        return std::make_unique<ActiveTimer>(item, std::static_pointer_cast<ItemActiveProducerAbilityData>(d));
    });
    factory.RegisterAbility(ItemAbilityData::PassiveProducerType, [](Item& item, std::shared_ptr<ItemAbilityData> d) {
        return std::make_unique<PassiveTimer>(item, std::static_pointer_cast<ItemPassiveProducerAbilityData>(d));
    });
    factory.RegisterAbility(ItemAbilityData::LockType, [](Item& item, std::shared_ptr<ItemAbilityData> d) {
        auto* finish = &static_cast<ItemLockAbilityData&>(*d).FinishAt;
        return std::make_unique<FinishTimer>(item, d, finish);
    });
    factory.RegisterAbility(ItemAbilityData::BubbleType, [](Item& item, std::shared_ptr<ItemAbilityData> d) {
        auto& bubble = static_cast<ItemBubbleAbilityData&>(*d);
        bubble.FinishAt = UnixTimestamp::GetTotalMilliseconds() + 30'000;
        return std::make_unique<FinishTimer>(item, d, &bubble.FinishAt);
    });

    // 8 tap producers, 6 self-spawners, 8 chests (half counting down), 10 bubbles, the rest plain.
    for (int index = 0; index < 63; ++index) {
        const char* id = index < 8 ? "tree_1" : index < 14 ? "well_1" : index < 22 ? "chest_1" : "flower_1";
        ItemData data(&catalog.GetItemConfig(id));
        if (index >= 22 && index < 32)
            data.AddAbilities({ "bubble" });
        if (index >= 18 && index < 22)
            data.GetAbility<ItemLockAbilityData>()->FinishAt = UnixTimestamp::GetTotalMilliseconds() + 60'000;
        auto item = factory.Create(std::move(data));
        board.Place(item, { index % 7, index / 7 });
        item->OnCreate();
    }

    for (auto _ : state) {
        clock.Advance(0.016);
        loop.RunFrame();
    }
    benchmark::DoNotOptimize(checksum);
    state.counters["items"] = static_cast<double>(board.Items().size());
}
BENCHMARK(BM_BoardFrameTick);

} // namespace
