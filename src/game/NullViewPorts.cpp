/*
 * Supplies views that finish at once: flights, bursts and reward sequences report their end inside
 * the call that starts them, without waiting for a frame. Listeners must therefore subscribe
 * before Fly or Begin, or they miss the events. The ViewPorts constructor points its fields at
 * shared instances of these views.
 */
#include "game/NullViewPorts.h"

#include "game/adapters/AdAdapters.h"
#include "progression/Order.h"

namespace lumvale::nullviews {

namespace {

class InstantBurst final : public IFlyingItemBurst {
public:
    explicit InstantBurst(std::int32_t itemCount)
        : itemCount_(itemCount)
    { }
    engine::Event<std::int32_t>& SingleItemReachedDestination() override { return reached_; }
    engine::Event<>& AllItemsFlightComplete() override { return complete_; }
    void Fly(engine::Vector3, engine::Vector3) override
    {
        // A count of 3 reports 0, 1 and 2, then completion; a count of zero reports completion
        // alone.
        for (std::int32_t i = 0; i < itemCount_; ++i)
            reached_.Invoke(i);
        complete_.Invoke();
    }

private:
    std::int32_t itemCount_;
    engine::Event<std::int32_t> reached_;
    engine::Event<> complete_;
};

class InstantSequence final : public IOrderRewardSequence {
public:
    InstantSequence(std::shared_ptr<lumvale::Order> order, lumvale::OrderTask& task)
        : order_(std::move(order))
        , task_(task)
    { }
    lumvale::Order& Order() const override { return *order_; }
    lumvale::OrderTask& OrderTask() const override { return task_; }
    engine::Event<IOrderRewardSequence&, const CompletionEventArgs&>& TaskComplete() override { return taskComplete_; }
    engine::Event<IOrderRewardSequence&>& Complete() override { return complete_; }
    void Begin() override
    {
        // The task is reported before the whole sequence, and its flag is true only for a Story
        // order.
        taskComplete_.Invoke(*this, { order_->Data().Type == OrderType::Story });
        complete_.Invoke(*this);
    }

private:
    std::shared_ptr<lumvale::Order> order_;
    // Held by reference, so the task must outlive the sequence; the order is kept alive by its
    // shared pointer.
    lumvale::OrderTask& task_;
    engine::Event<IOrderRewardSequence&, const CompletionEventArgs&> taskComplete_;
    engine::Event<IOrderRewardSequence&> complete_;
};

} // namespace

Vector3 BoardFlights::GetSlotPosition(Cell cell) const
{
    // One unit per cell: cell (3, 2) lies at (3, 2, 0).
    return { static_cast<float>(cell.x), static_cast<float>(cell.y), 0 };
}

bool BoardFlights::FlyItem(const std::string&, Vector3, Vector3, std::function<void()> arrived)
{
    // Runs before FlyItem returns, so the caller's state must be ready by then; an empty function
    // would throw here.
    arrived();
    return true;
}

std::shared_ptr<IFlyingItemBurst> FlyingItemBursts::Create(const std::string&, std::int32_t itemCount)
{
    return std::make_shared<InstantBurst>(itemCount);
}

std::shared_ptr<IOrderRewardSequence> OrderRewardSequences::Create(std::shared_ptr<Order> order, OrderTask& task, bool)
{
    return std::make_shared<InstantSequence>(std::move(order), task);
}

} // namespace lumvale::nullviews

namespace lumvale {

ViewPorts::ViewPorts()
{
    // Function-local statics are built once, on the first construction, and shared by every
    // ViewPorts, so the pointers below stay valid after any one ViewPorts is gone.
    static nullviews::BoardPresenter presenter;
    static nullviews::BoardCamera camera;
    static nullviews::BoardFlights flights;
    static nullviews::ItemScreens screens;
    static nullviews::FlyingItemBursts bursts;
    static nullviews::ItemCollection collection;
    static nullviews::OrderRewardSequences sequences;
    static nullviews::OrderRibbonSockets sockets;
    static GameInterstitials ads;
    boardPresenter = &presenter;
    boardCamera = &camera;
    boardFlights = &flights;
    itemScreens = &screens;
    flyingItemBursts = &bursts;
    itemCollection = &collection;
    orderRewardSequences = &sequences;
    orderRibbonSockets = &sockets;
    interstitialAds = &ads;
}

} // namespace lumvale
