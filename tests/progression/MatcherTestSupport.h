/*
 * Joins a real postcard album, board and order controller into one fixture for tests of matching
 * and of what depends on it. A test places or merges items, then runs a frame; the late tick lets
 * the controller compare the board with the tasks of the current orders. Highlights set on the
 * slots can then be read back cell by cell through the board view.
 */
#pragma once

#include "OrderTestSupport.h"
#include "board/BoardLogic.h"
#include "board/BoardStateRecords.h"
#include "board/Inventory.h"
#include "board/ResourceController.h"
#include "progression/IBoardPresenter.h"
#include "progression/OrderController.h"
#include "progression/PostcardAlbum.h"
#include "shell/GameState.h"
#include "shell/LocalStoragePrefs.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace matchertest {

using namespace lumvale;
using ordertest::ScriptedSequence;

// A cell view over one board cell, recording every highlight it is given.
class StandInSlot final : public IBoardSlot {
public:
    StandInSlot(const BoardLogic& board, Cell cell)
        : board_(board)
        , cell_(cell)
    { }
    // Lock state and item are read from the board on each call, so a slot follows merges without
    // being refreshed.
    bool IsLocked() const override { return board_.IsLocked(cell_); }
    // The pointer is borrowed from the board's shared pointer and is null for an empty cell.
    const Item* SlotItem() const override { return board_.Item(cell_).get(); }
    void SetHighlight(SlotHighlightMode mode) override { this->mode = mode; }

    SlotHighlightMode mode = SlotHighlightMode::None;

private:
    const BoardLogic& board_;
    Cell cell_;
};

// The board view's cells, rows outer.
class StandInBoardView final : public IBoardPresenter {
public:
    explicit StandInBoardView(const BoardLogic& board)
    {
        for (std::int32_t y = 0; y < board.BoardSize().y; ++y)
            for (std::int32_t x = 0; x < board.BoardSize().x; ++x)
                owned_.push_back(std::make_unique<StandInSlot>(board, Cell { x, y }));
        // The interface wants plain pointers, so a second list points at the owned slots; both
        // lists live and die with the view.
        for (const auto& slot : owned_)
            slots_.push_back(slot.get());
    }
    const std::vector<IBoardSlot*>* Slots() const override { return &slots_; }
    // Matches the row-by-row fill for a board 7 cells wide: cell {3, 4} is slot 4 * 7 + 3 = 31.
    SlotHighlightMode Mode(Cell cell) const { return owned_[static_cast<std::size_t>(cell.y * 7 + cell.x)]->mode; }

private:
    std::vector<std::unique_ptr<StandInSlot>> owned_;
    std::vector<IBoardSlot*> slots_;
};

// Covers three shapes of order: s1 has two tasks in turn, s2 states its items on the order itself,
// and s3 names s1 as its prerequisite. Both s1_b and s2 want two flower_1, so they compete for the
// same items.
inline const char* MatcherPostcard = R"({"id": "p1", "position": 1, "unlock_level": 1, "story_orders": [
    {"id": "s1", "position": 1, "tasks": [
        {"id": "s1_a", "position": 1, "required_items": [{"id": "flower_2", "quantity": 1}],
         "rewards": [{"reward_type": "coins", "quantity": 5}]},
        {"id": "s1_b", "position": 2, "required_items": [{"id": "flower_1", "quantity": 2}],
         "rewards": [{"reward_type": "coins", "quantity": 7}]}]},
    {"id": "s2", "position": 2, "required_items": [{"id": "flower_1", "quantity": 2}],
     "rewards": [{"reward_type": "gems", "quantity": 1}]},
    {"id": "s3", "position": 3, "prerequisite_orders": ["s1"], "required_items": [{"id": "chest_1", "quantity": 1}]}]})";

// The album on one postcard, a 7x9 board over the same catalogue and the order controller between
// them, with the board view and the completion collaborators standing in.
class MatcherFixture : public ordertest::PostcardFixture {
protected:
    // Runs after all members are built. The preview, the postcard and the built-in id must be set
    // before Load reads them.
    explicit MatcherFixture(const char* postcardJson = MatcherPostcard)
    {
        PostcardPreviewConfig preview;
        preview.Id = "p1";
        preview.Position = 1;
        preview.UnlockLevel = 1;
        configs.previews = { preview };
        configs.Add(postcardJson);
        downloader.builtIn = { "p1" };
        album.Load();
    }

    // Called while boardLogic is being built, before factory and inventory exist. It may take
    // their addresses but must not call into them.
    BoardServices BoardCollaborators()
    {
        BoardServices services;
        services.itemFactory = &factory;
        services.itemRegistry = &registry;
        services.catalog = &catalog;
        services.playerModel = player.get();
        services.inventory = &inventory;
        services.nextRandom = [] { return 0.99; };
        return services;
    }

    // Abilities are added to the data before the item is created from it, and the item is on its
    // cell before OnCreate runs.
    std::shared_ptr<Item> Place(const std::string& id, Cell cell, std::vector<std::string> abilities = {})
    {
        ItemData data(&catalog.GetItemConfig(id));
        data.AddAbilities(abilities);
        auto item = factory.Create(std::move(data));
        boardLogic.GetBoard().Item(cell, item);
        item->OnCreate();
        return item;
    }
    void RunFrame()
    {
        // The clock moves first, so the frame runs at the new time.
        clockAndLoop.clock.Advance(0.016);
        clockAndLoop.loop.RunFrame();
    }
    std::shared_ptr<Order> CurrentOrder(const std::string& id) const
    {
        for (const auto& order : album.GetCurrentOrders())
            if (order->Id() == id)
                return order;
        // Null means the order is not among the current ones, whether completed, still waiting or
        // unknown.
        return nullptr;
    }

    // The members refer to each other in a circle: album and boardLogic are handed members
    // declared below them, which are not built yet and may only be stored. Reordering the
    // declarations changes what is alive when each constructor runs.
    PostcardAlbum album { AlbumServices(), CompletionServices(boardLogic, recorder, rewardFactory, levels) };

    BoardLogic boardLogic { 7, 9, BoardCollaborators(), &gameState, &controller, &resources };
    Item::Factory factory { ItemServices { &catalog, &registry, &boardLogic, &inventory, &clockAndLoop.loop } };
    Inventory inventory { *player, factory };
    ResourceController resources { *player };
    BoardStateRecords records { boardLogic, inventory };
    GameState gameState { records };
    StandInBoardView view { boardLogic };
    // The board saves on the late tick before the controller matches.
    engine::FrameLoop::Registration boardLateTick { clockAndLoop.loop.AddLateTick([this] { boardLogic.LateTick(); }) };
    OrderController controller { boardLogic, &view, album, recorder, recorder };
};

} // namespace matchertest
