#pragma once

#include "BoardTestSupport.h"
#include "board/BoardLogic.h"
#include "board/BoardStateRecords.h"
#include "board/IBoardPlayer.h"
#include "board/IBoardReports.h"
#include "board/IOrderMatcher.h"
#include "board/IPlayerResources.h"
#include "board/Inventory.h"
#include "board/ItemCatalog.h"
#include "board/ItemRegistry.h"
#include "board/ResourceController.h"
#include "shell/GameState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace boardtest {

// The player's balances, slots and item stock as the player model keeps them.
class StandInPlayer final : public lumvale::IBoardPlayer, public lumvale::IPlayerResources {
public:
    std::int32_t TotalSlotCount() const override { return slots; }
    bool CanSpendResource(lumvale::ResourceType type, std::int32_t amount) const override
    {
        return type != lumvale::ResourceType::Reputation && GetResourceValue(type) >= amount;
    }
    // Does not ask CanSpendResource first and stops at zero: spending 5 of 3 leaves 0, not -2. The
    // new balance is returned.
    std::int32_t SpendResource(lumvale::ResourceType type, std::int32_t amount) override
    {
        auto& value = balances[type];
        value = std::max(0, value - amount);
        return value;
    }
    std::int32_t AddStockedItem(lumvale::ItemData record, bool onTheTop, bool) override
    {
        // Copied first, because record is moved into the stock before the entries with the same id
        // are counted. The count includes the new one.
        const auto id = record.Id;
        if (onTheTop)
            stock.insert(stock.begin(), std::move(record));
        else
            stock.push_back(std::move(record));
        return static_cast<std::int32_t>(
            std::count_if(stock.begin(), stock.end(), [&](const auto& held) { return held.Id == id; }));
    }
    std::int32_t GetResourceValue(lumvale::ResourceType type) const override
    {
        auto it = balances.find(type);
        return it == balances.end() ? 0 : it->second;
    }
    std::int32_t AddResource(lumvale::ResourceType type, std::int32_t amount) override
    {
        auto& value = balances[type];
        // Added in 64 bits and capped at the 32-bit maximum, so a large gain cannot wrap to a
        // negative balance. There is no lower limit here.
        value = static_cast<std::int32_t>(std::min<std::int64_t>(
            static_cast<std::int64_t>(value) + amount, std::numeric_limits<std::int32_t>::max()));
        return value;
    }
    void SetResourceValue(lumvale::ResourceType type, std::int32_t value) override { balances[type] = value; }

    std::int32_t slots = 4;
    std::map<lumvale::ResourceType, std::int32_t> balances;
    std::vector<lumvale::ItemData> stock;
};

// Everything the board reports, as lines.
class RecordingReports final : public lumvale::IBoardReports {
public:
    // Merges and bubbles are counted without leaving a line, so a test can compare lines as a
    // whole and not list them.
    void AddMergeCount() override { ++merges; }
    void AddBubblesCount() override { ++bubbles; }
    void LogUnlockGrid(std::int32_t count) override { lines.push_back("Unlock_Grid " + std::to_string(count)); }
    void LogUnlockItem(const std::string& itemId, std::string_view method) override
    {
        lines.push_back("unlock_item " + itemId + " " + std::string(method));
    }
    void LogSale(const std::string& itemId, const lumvale::Collectable& price, std::int32_t balance) override
    {
        lines.push_back("sell " + itemId + " " + std::to_string(price.Amount) + " " + std::string(ToString(price.Type))
            + " balance " + std::to_string(balance));
    }
    void SetAttribute(std::string_view name, std::int64_t value) override { attributes[std::string(name)] = value; }

    int merges = 0;
    int bubbles = 0;
    std::vector<std::string> lines;
    std::map<std::string, std::int64_t> attributes;
};

class CountingOrderMatcher final : public lumvale::IOrderMatcher {
public:
    void Validate() override { ++validations; }
    int validations = 0;
};

// A board service wired as the composition root wires it, with scripted random draws; over the
// test catalogue unless given another.
struct BoardWorld {
    explicit BoardWorld(std::int32_t width = 7, std::int32_t height = 9)
        : BoardWorld(*lumvale::ItemCatalog::Load(ReadDataFile("board_catalog.json")), width, height)
    { }

    // Members are built in the order of their declaration, so boardLogic comes before factory,
    // inventory, resources and gameState. It is given their addresses and must not use them until
    // they exist.
    explicit BoardWorld(lumvale::ItemCatalog itemCatalog, std::int32_t width = 7, std::int32_t height = 9)
        : catalog(std::move(itemCatalog))
        , registry(catalog, {})
        , boardLogic(width, height, Services(), &gameState, &orders, &resources)
        , factory(lumvale::ItemServices { &catalog, &registry, &boardLogic, &inventory, &time.loop })
        , inventory(player, factory, &reports)
        , resources(player)
        , records(boardLogic, inventory)
    {
        registry.Load();
        lateTick = time.loop.AddLateTick([this] { boardLogic.LateTick(); });
    }

    lumvale::BoardServices Services()
    {
        lumvale::BoardServices services;
        services.itemFactory = &factory;
        services.itemRegistry = &registry;
        services.catalog = &catalog;
        services.playerModel = &player;
        services.inventory = &inventory;
        services.reports = &reports;
        // Reads the queue at the time of the call, so a test can fill draws after the world is
        // built. With nothing scripted it records a failure and returns 0.99, so the test runs on
        // to its other checks.
        services.nextRandom = [this] {
            if (draws.empty()) {
                ADD_FAILURE() << "a random draw nobody scripted";
                return 0.99;
            }
            const double draw = draws.front();
            draws.pop_front();
            return draw;
        };
        return services;
    }

    lumvale::ItemData Record(const std::string& id, std::vector<std::string> extra = {}) const
    {
        lumvale::ItemData data(&catalog.GetItemConfig(id));
        data.AddAbilities(extra);
        return data;
    }

    // Puts a new item straight into the cell, as a load does.
    std::shared_ptr<lumvale::Item> Place(const std::string& id, lumvale::Cell cell, std::vector<std::string> extra = {})
    {
        auto item = factory.Create(Record(id, std::move(extra)));
        boardLogic.GetBoard().Item(cell, item);
        // The item is in its cell before OnCreate runs, so a look at the board from there finds
        // it. No command is run, and the board is not marked as changed.
        item->OnCreate();
        return item;
    }

    std::string IdAt(lumvale::Cell cell) const
    {
        const auto& item = boardLogic.GetBoard().Item(cell);
        return item ? item->Id() : std::string("-");
    }

    // Every cell but the listed ones holds a flower_3, which merges with nothing.
    void FillExcept(const std::vector<lumvale::Cell>& open)
    {
        // Occupied cells are skipped, and the listed ones are left as they are, not cleared.
        for (std::int32_t y = 0; y < boardLogic.BoardSize().y; ++y)
            for (std::int32_t x = 0; x < boardLogic.BoardSize().x; ++x)
                if (std::find(open.begin(), open.end(), lumvale::Cell { x, y }) == open.end()
                    && boardLogic.GetBoard().IsEmpty(x, y))
                    Place("flower_3", { x, y });
    }

    void RunFrame()
    {
        // The clock moves on first, so the frame runs with 16 ms gone. The board's late tick,
        // which leads to the save, runs inside it.
        time.clock.Advance(0.016);
        time.loop.RunFrame();
    }

    ClockAndLoop time;
    MemoryCloudKeys cloud;
    lumvale::ItemCatalog catalog;
    lumvale::ItemRegistry registry;
    StandInPlayer player;
    RecordingReports reports;
    CountingOrderMatcher orders;
    lumvale::BoardLogic boardLogic;
    lumvale::Item::Factory factory;
    lumvale::Inventory inventory;
    lumvale::ResourceController resources;
    lumvale::BoardStateRecords records;
    lumvale::GameState gameState { records };
    std::deque<double> draws;
    // Declared last so that it is destroyed first, while the loop it is registered with and the
    // board its callback uses still exist.
    engine::FrameLoop::Registration lateTick;
};

} // namespace boardtest
