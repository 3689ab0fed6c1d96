#pragma once

#include "game/ViewPorts.h"

namespace lumvale::nullviews {

// The headless stand-ins ViewPorts starts with. Each completes at once; none keeps state a test
// could read, so one shared instance serves every scene.

class BoardPresenter final : public IBoardPresenter {
public:
    const std::vector<IBoardSlot*>* Slots() const override { return nullptr; }
};

class BoardCamera final : public IBoardCamera {
public:
    Vector3 PointerWorldPosition() const override { return {}; }
};

// Cells sit one world unit apart; a flight lands as soon as it starts.
class BoardFlights final : public IBoardFlights {
public:
    Vector3 GetSlotPosition(Cell cell) const override;
    bool FlyItem(const std::string& itemId, Vector3 from, Vector3 to, std::function<void()> arrived) override;
    void SpawnRewardFlights(const RewardContents&, Vector3) override { }
};

class ItemScreens final : public IItemScreens {
public:
    void OpenShopScreen(const ShopIntent&) override { }
    void ShowBuyEnergyPopup() override { }
    void ShowTutorial(TutorialType) override { }
};

// Every copy reaches its destination during Fly, then the burst reports itself complete.
class FlyingItemBursts final : public IFlyingItemBurstFactory {
public:
    std::shared_ptr<IFlyingItemBurst> Create(const std::string& visualItemId, std::int32_t itemCount) override;
};

// Resources are shown by no item and fly to the origin.
class ItemCollection final : public IItemCollectionConfig {
public:
    std::string GetResourceItemId(ResourceType) const override { return {}; }
    std::optional<engine::Vector3> GetResourceItemTopBarPosition(ResourceType) const override
    {
        return engine::Vector3 {};
    }
    std::optional<engine::Vector3> ItemRewardPosition() const override { return std::nullopt; }
};

// The sequence shows its task and ends inside Begin.
class OrderRewardSequences final : public IOrderRewardSequenceFactory {
public:
    std::shared_ptr<IOrderRewardSequence> Create(
        std::shared_ptr<Order> order, OrderTask& task, bool waitForBoardItems) override;
};

class OrderRibbonSockets final : public IOrderRibbonSockets {
public:
    std::optional<engine::Vector3> RibbonSocketPosition(const Order&, const std::string&) const override
    {
        return std::nullopt;
    }
};

} // namespace lumvale::nullviews
