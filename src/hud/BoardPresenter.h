#pragma once

#include "board/Cell.h"
#include "board/ItemAbilityServices.h"
#include "hud/BoardLayout.h"
#include "hud/BoardViewSettings.h"
#include "platform/scene/Component.h"
#include "progression/IBoardPresenter.h"
#include "progression/Reward.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class SpriteRenderer;
class Transform;
} // namespace engine

namespace lumvale {

class BoardLogic;
class BoardSlot;
class FlyingItemBursts;
class Item;

// The board view: lays the 7 x 9 cells out for the screen's shape, sizes the background, makes
// one slot per cell and answers where cells and item views are. It lives for the scene; the game
// screen shows it and hides it.
class BoardPresenter final : public engine::Component, public IBoardPresenter, public IBoardFlights {
public:
    // Draw orders above the board's base, which sits just above the screen that shows it.
    static constexpr int BackgroundOrder = 0;
    static constexpr int CellOrder = 1;
    static constexpr int HighlightOrder = 2;
    static constexpr int LockOrder = 3;
    static constexpr int ItemOrder = 5;
    static constexpr int OverlayOrder = 7;
    static constexpr int DragOrder = 20;

    using SlotFactory = std::function<BoardSlot&(Cell, engine::Vector2 size)>;

    BoardViewSettings settings;
    engine::Transform* gridContainer = nullptr;
    engine::SpriteRenderer* background = nullptr;
    // Whether the screen is narrower than 9:16; the screen classifier answers it.
    std::function<bool()> isNarrowDevice;
    // The screen's pixel size, for the tutorial blockers' edges.
    std::function<std::pair<int, int>()> screenSize;

    void Initialize(SlotFactory slotFactory, FlyingItemBursts& flights);
    // Rewards that start on the board fly through rewards made here.
    void SetRewardFactory(const Reward::Factory& rewards) { rewardFactory_ = &rewards; }

    // Lays the board out and makes the slots; once, after the board model has loaded.
    void Setup();
    bool IsSetUp() const { return !slots_.empty(); }

    const std::vector<IBoardSlot*>* Slots() const override { return slots_.empty() ? nullptr : &slotInterfaces_; }
    const std::vector<BoardSlot*>& BoardSlots() const { return slots_; }
    BoardSlot* SlotAt(Cell cell) const;
    // The slot whose view shows that very item; none for no item or an item no slot shows.
    BoardSlot* FindSlotByItem(const Item* item) const;

    Vector3 GetSlotPosition(Cell cell) const override;
    bool FlyItem(const std::string& itemId, Vector3 from, Vector3 to, std::function<void()> arrived) override;
    bool FlyItemTo(const std::string& itemId, Vector3 from, FlightTarget to, std::function<void()> arrived) override;
    void SpawnRewardFlights(const RewardContents& reward, Vector3 from) override;

    const BoardLayoutData& Layout() const { return layoutData_; }
    engine::Vector2 MaxPosition() const;
    engine::Vector2 MinPosition() const;
    float CanvasMaxPositionY() const { return canvasEdges_.maxY; }
    float CanvasMinPositionY() const { return canvasEdges_.minY; }

    // Shows the board drawn just above the given order; Hide scales it to nothing.
    void Show(int sortingBase);
    void Hide();
    bool IsShown() const { return shown_; }
    int SortingBase() const { return sortingBase_; }

    bool DebugShowItemsInLockedTiles() const { return debugShowItemsInLockedTiles_; }
    void SetDebugShowItemsInLockedTiles(bool value);

private:
    void SetBackgroundSize();

    SlotFactory slotFactory_;
    FlyingItemBursts* flights_ = nullptr;
    const Reward::Factory* rewardFactory_ = nullptr;
    BoardLayoutData layoutData_;
    BoardCanvasEdges canvasEdges_;
    std::vector<BoardSlot*> slots_;
    std::vector<IBoardSlot*> slotInterfaces_;
    struct FlyingReward {
        std::shared_ptr<Reward> reward;
        engine::Subscription complete;
    };
    std::vector<FlyingReward> flyingRewards_;
    int sortingBase_ = 0;
    bool shown_ = false;
    bool debugShowItemsInLockedTiles_ = false;
};

} // namespace lumvale
