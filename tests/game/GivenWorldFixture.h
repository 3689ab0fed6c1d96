#pragma once

#include "game/GameInstaller.h"
#include "game/GameWorld.h"
#include "game/ServiceModules.h"
#include "platform/device/Resources.h"
#include "progression/IBoardPresenter.h"
#include "services/core/SDK.h"
#include "services/downloads/FileDownloader.h"
#include "support/ProcessFixture.h"
#include "support/ScriptedTransport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gametest {

using namespace lumvale;

// The board view's cells over the composed board, recording every highlight they are given.
class RecordingBoardView final : public IBoardPresenter {
public:
    class Slot final : public IBoardSlot {
    public:
        Slot(const RecordingBoardView& view, Cell cell)
            : view_(view)
            , cell_(cell)
        { }
        bool IsLocked() const override { return view_.board->IsLocked(cell_); }
        const Item* SlotItem() const override { return view_.board->Item(cell_).get(); }
        void SetHighlight(SlotHighlightMode mode) override { this->mode = mode; }

        SlotHighlightMode mode = SlotHighlightMode::None;

    private:
        const RecordingBoardView& view_;
        Cell cell_;
    };

    RecordingBoardView()
    {
        for (std::int32_t y = 0; y < 9; ++y)
            for (std::int32_t x = 0; x < 7; ++x)
                owned_.push_back(std::make_unique<Slot>(*this, Cell { x, y }));
        for (const auto& slot : owned_)
            slots_.push_back(slot.get());
    }
    const std::vector<IBoardSlot*>* Slots() const override { return &slots_; }
    SlotHighlightMode Mode(Cell cell) const { return owned_[static_cast<std::size_t>(cell.y * 7 + cell.x)]->mode; }

    // Set once the game is composed.
    const BoardLogic* board = nullptr;

private:
    std::vector<std::unique_ptr<Slot>> owned_;
    std::vector<IBoardSlot*> slots_;
};

inline const char* GivenItemsJson = R"({"id": 1, "items": [
    {"id": "flower_1", "level": 1, "merge_into": "flower_2"},
    {"id": "flower_2", "level": 2},
    {"id": "chest_1", "level": 1, "lock": {"time_to_countdown": 300}}],
    "lines": [{"id": "flowers", "item_id": "flower_1"}, {"id": "chests", "item_id": "chest_1"}]})";

// The game composed outside a scene over a small world of the test's own: the items above and one
// postcard "postcard_1" with the given story orders, no experts, a starting grid of empty open
// cells, the built-in levels and contacts. The game server never answers; the board view records.
class GivenWorldFixture : public testsupport::ProcessFixture {
protected:
    explicit GivenWorldFixture(const char* storyOrdersJson)
    {
        InstallServiceModules(transport);
        ports.boardPresenter = &view;
        game.emplace(loop, GameSettings::Load(engine::Resources()), ports, SceneObjects {},
            GameInstaller::DestroyedLog {}, World(storyOrdersJson));
        auto load = game->LoadWorld();
        EXPECT_TRUE(RunUntil([&] { return load.IsCompleted(); }));
        EXPECT_TRUE(load.IsCompleted() && load.Result()) << "the given world did not load";
        view.board = &game->Board();
    }
    ~GivenWorldFixture() override
    {
        game.reset();
        orvani::SDK::Reset();
        // The game made the process's downloader over this test's frame loop; the next test makes its own.
        orvani::FileDownloader::SetInstance(nullptr);
    }

    static GameWorld World(const char* storyOrdersJson)
    {
        const nlohmann::json preview = { { "id", "postcard_1" }, { "position", 1 }, { "unlock_level", 1 } };
        GameWorld world;
        world.files["resources://World/Items"] = nlohmann::json::parse(GivenItemsJson);
        world.files["resources://World/Postcards"] = { { "id", 1 }, { "postcards", { preview } } };
        world.files["resources://World/Postcard_1"] = { { "postcard",
            { { "id", "postcard_1" }, { "position", 1 }, { "unlock_level", 1 },
                { "story_orders", nlohmann::json::parse(storyOrdersJson) } } } };
        world.files["resources://World/Experts"] = { { "id", 1 }, { "experts", nlohmann::json::array() } };
        auto grid = nlohmann::json::array();
        for (int cell = 1; cell <= 7 * 9; ++cell)
            grid.push_back(
                { { "position", cell }, { "cell_locked", false }, { "item_locked", false }, { "item_id", "" } });
        world.files["resources://World/StartingGrid"] = { { "id", 1 }, { "starting_grid", grid } };
        return world;
    }

    // Puts a new item straight into the cell, as a load does.
    std::shared_ptr<Item> Place(const std::string& id, Cell cell, std::vector<std::string> abilities = {})
    {
        ItemData data(&game->Catalog().GetItemConfig(id));
        data.AddAbilities(abilities);
        auto item = game->ItemFactory().Create(std::move(data));
        game->Board().GetBoard().Item(cell, item);
        item->OnCreate();
        return item;
    }
    void RunFrame() { RunFrames(1, 0.016); }
    std::shared_ptr<Order> CurrentOrder(const std::string& id)
    {
        for (const auto& order : game->Album().GetCurrentOrders())
            if (order->Id() == id)
                return order;
        return nullptr;
    }

    std::shared_ptr<testsupport::ScriptedTransport> transport = std::make_shared<testsupport::ScriptedTransport>(loop);
    RecordingBoardView view;
    ViewPorts ports;
    std::optional<GameInstaller> game;
};

} // namespace gametest
