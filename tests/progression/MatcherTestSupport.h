#pragma once

#include "OrderTestSupport.h"
#include "board/BoardLogic.h"
#include "board/BoardStateRecords.h"
#include "board/Inventory.h"
#include "board/ResourceController.h"
#include "progression/IBoardPresenter.h"
#include "progression/OrderCompletionServices.h"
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

// A cell view over one board cell, recording every highlight it is given.
class StandInSlot final : public IBoardSlot {
public:
    StandInSlot(const BoardLogic& board, Cell cell)
        : board_(board)
        , cell_(cell)
    { }
    bool IsLocked() const override { return board_.IsLocked(cell_); }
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
        for (const auto& slot : owned_)
            slots_.push_back(slot.get());
    }
    const std::vector<IBoardSlot*>* Slots() const override { return &slots_; }
    SlotHighlightMode Mode(Cell cell) const { return owned_[static_cast<std::size_t>(cell.y * 7 + cell.x)]->mode; }

private:
    std::vector<std::unique_ptr<StandInSlot>> owned_;
    std::vector<IBoardSlot*> slots_;
};

// A reward sequence the test drives: ShowTask raises TaskComplete, Finish raises Complete.
class ScriptedSequence final : public IOrderRewardSequence {
public:
    ScriptedSequence(std::shared_ptr<lumvale::Order> order, lumvale::OrderTask& task, bool waitForBoardItems)
        : waitForBoardItems(waitForBoardItems)
        , order_(std::move(order))
        , task_(task)
    { }
    lumvale::Order& Order() const override { return *order_; }
    lumvale::OrderTask& OrderTask() const override { return task_; }
    engine::Event<IOrderRewardSequence&, const CompletionEventArgs&>& TaskComplete() override { return taskComplete_; }
    engine::Event<IOrderRewardSequence&>& Complete() override { return complete_; }
    void Begin() override { begun = true; }

    void ShowTask() { taskComplete_.Invoke(*this, { order_->Data().Type == OrderType::Story }); }
    void Finish() { complete_.Invoke(*this); }

    bool waitForBoardItems;
    bool begun = false;

private:
    std::shared_ptr<lumvale::Order> order_;
    lumvale::OrderTask& task_;
    engine::Event<IOrderRewardSequence&, const CompletionEventArgs&> taskComplete_;
    engine::Event<IOrderRewardSequence&> complete_;
};

class ScriptedSequences final : public IOrderRewardSequenceFactory {
public:
    std::shared_ptr<IOrderRewardSequence> Create(
        std::shared_ptr<lumvale::Order> order, lumvale::OrderTask& task, bool waitForBoardItems) override
    {
        made.push_back(std::make_shared<ScriptedSequence>(std::move(order), task, waitForBoardItems));
        return made.back();
    }
    std::vector<std::shared_ptr<ScriptedSequence>> made;
};

// Interstitials by placement: asked placements are recorded, `shown` ones answer true.
class StandInAds final : public IInterstitialAds {
public:
    bool ShowInterstitial(const std::string& placement) override
    {
        asked.push_back(placement);
        return shown.contains(placement);
    }
    std::vector<std::string> asked;
    std::set<std::string> shown;
};

class SessionCounts final : public ISessionSummary {
public:
    void SetEnergy(std::int32_t) override { }
    void AddProduceCount() override { }
    void AddStoryOrderCompleted() override { ++story; }
    void AddRandomOrderCompleted() override { ++random; }
    int story = 0;
    int random = 0;
};

// The album's completion collaborators standing in, and the services that wire them to a board; the
// recorder stands in for the funnel.
struct CompletionStandIns {
    OrderCompletionServices CompletionServices(BoardLogic& boardLogic, playertest::Recorder& funnel,
        const Reward::Factory& rewardFactory, const ILevelTable& levelTable)
    {
        OrderCompletionServices completion;
        completion.boardLogic = &boardLogic;
        completion.rewardSequences = &sequences;
        completion.funnelAttributes = &funnel;
        completion.funnelAnalytics = &funnel;
        completion.sessionSummary = &session;
        completion.storagePrefs = &prefs;
        completion.ads = &ads;
        completion.rewardFactory = &rewardFactory;
        completion.levelTable = &levelTable;
        return completion;
    }

    ScriptedSequences sequences;
    StandInAds ads;
    SessionCounts session;
    LocalStoragePrefs prefs;
};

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
class MatcherFixture : public ordertest::PostcardFixture, protected CompletionStandIns {
protected:
    explicit MatcherFixture(const char* postcardJson = MatcherPostcard)
    {
        PostcardPreviewConfig preview;
        preview.Id = "p1";
        preview.Position = 1;
        preview.UnlockLevel = 1;
        configs.previews = { preview };
        configs.Add(postcardJson);
        downloader.builtIn = { "p1" };

        BoardServices services;
        services.itemFactory = &factory;
        services.itemRegistry = &registry;
        services.catalog = &catalog;
        services.playerModel = player.get();
        services.inventory = &inventory;
        services.nextRandom = [] { return 0.99; };
        boardLogic.InjectConstructor(&gameState, &controller, std::move(services), &resources);

        album.Initialize(AlbumServices());
        album.InitializeCompletion(CompletionServices(boardLogic, recorder, rewardFactory, levels));
        album.Load();
    }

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
        clockAndLoop.clock.Advance(0.016);
        clockAndLoop.loop.RunFrame();
    }
    std::shared_ptr<Order> CurrentOrder(const std::string& id) const
    {
        for (const auto& order : album.GetCurrentOrders())
            if (order->Id() == id)
                return order;
        return nullptr;
    }

    PostcardAlbum album;

    BoardLogic boardLogic { 7, 9 };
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
