#pragma once

#include "platform/core/Event.h"
#include "progression/OrderCompletionServices.h"

#include <memory>

namespace lumvale {

class CarouselPorts;
class INavigation;

// What follows a completed task on the carousel: it waits for the task's board items to reach the
// ribbon, reports the task shown, then shows the reward (a burst from the character card for a
// random order) and reports the end. Every path ends in Complete, so the carousel always resumes.
class CarouselOrderRewardSequence final : public IOrderRewardSequence,
                                          public std::enable_shared_from_this<CarouselOrderRewardSequence> {
public:
    class Factory final : public IOrderRewardSequenceFactory {
    public:
        explicit Factory(CarouselPorts& ports)
            : ports_(ports)
        { }
        std::shared_ptr<IOrderRewardSequence> Create(
            std::shared_ptr<lumvale::Order> order, lumvale::OrderTask& task, bool waitForBoardItems) override;

    private:
        CarouselPorts& ports_;
    };

    CarouselOrderRewardSequence(std::shared_ptr<lumvale::Order> order, lumvale::OrderTask& task,
        bool awaitFlyingBoardItems, CarouselPorts& ports);

    lumvale::Order& Order() const override { return *order_; }
    lumvale::OrderTask& OrderTask() const override { return task_; }
    engine::Event<IOrderRewardSequence&, const CompletionEventArgs&>& TaskComplete() override { return taskComplete_; }
    engine::Event<IOrderRewardSequence&>& Complete() override { return complete_; }
    void Begin() override;

private:
    void OnBoardItemsFlightComplete();
    void Finish();

    std::shared_ptr<lumvale::Order> order_;
    lumvale::OrderTask& task_;
    bool awaitFlyingBoardItems_;
    CarouselPorts& ports_;
    bool finished_ = false;
    engine::Subscription flightComplete_;
    engine::Subscription rewardFlight_;
    engine::Event<IOrderRewardSequence&, const CompletionEventArgs&> taskComplete_;
    engine::Event<IOrderRewardSequence&> complete_;
};

} // namespace lumvale
