/*
 * Runs the steps after a completed task: an optional wait for the board items, the task-complete
 * event, an optional reward flight, then the complete event. Begin starts the chain, and each wait
 * is a subscription held in a member. A shared_ptr must own the sequence, since the later steps
 * call shared_from_this; the factory provides one.
 */
#include "hud/CarouselOrderRewardSequence.h"

#include "hud/CarouselPorts.h"
#include "platform/core/Log.h"
#include "progression/Order.h"
#include "shell/LumvaleAnalyticEvents.h"

#include <algorithm>
#include <stdexcept>

namespace lumvale {

namespace {

constexpr const char* GameScreenName = "Game_Screen";

} // namespace

std::shared_ptr<IOrderRewardSequence> CarouselOrderRewardSequence::Factory::Create(
    std::shared_ptr<lumvale::Order> order, lumvale::OrderTask& task, bool waitForBoardItems)
{
    return std::make_shared<CarouselOrderRewardSequence>(std::move(order), task, waitForBoardItems, ports_);
}

CarouselOrderRewardSequence::CarouselOrderRewardSequence(
    std::shared_ptr<lumvale::Order> order, lumvale::OrderTask& task, bool awaitFlyingBoardItems, CarouselPorts& ports)
    : order_(std::move(order))
    , task_(task)
    , awaitFlyingBoardItems_(awaitFlyingBoardItems)
    , ports_(ports)
{ }

void CarouselOrderRewardSequence::Begin()
{
    if (!awaitFlyingBoardItems_) {
        OnBoardItemsFlightComplete();
        return;
    }
    flightComplete_
        = task_.BoardItemsFlightComplete.Subscribe([this](const lumvale::OrderTask&) { OnBoardItemsFlightComplete(); });
}

void CarouselOrderRewardSequence::OnBoardItemsFlightComplete()
{
    // The album drops its reference on Complete; the rest of this call must not depend on it.
    const auto self = shared_from_this();
    flightComplete_ = {};
    const bool isStory = order_->Data().Type == OrderType::Story;
    try {
        if (!task_.Reward())
            throw std::logic_error("the task " + task_.Config().Id + " has no reward");
        auto& reward = *task_.Reward();
        AdditionalAnalyticsEventData analytics;
        analytics.ScreenName = order_->CalledFromPopUp ? LumvaleAnalyticEvents::HomeScreen : GameScreenName;
        analytics.PayloadType = LumvaleAnalyticEvents::QuestTransactionType;
        analytics.Subtype = LumvaleAnalyticEvents::PayloadTaskValue;
        analytics.SubtypeId = task_.Config().Id;
        reward.AdditionalAnalyticsEventData = analytics;
        // Measured before the event below, so whatever its handlers do to the reward cannot change
        // which path is taken.
        const bool empty = reward.Collectables.empty() && reward.ItemIds.empty() && !reward.EnergyRefresh;

        taskComplete_.Invoke(*this, { isStory });

        // Only a non-empty reward of an order that is not a story order, in a sequence that waited
        // for board items, goes on to fly.
        if (empty || !awaitFlyingBoardItems_ || isStory) {
            Finish();
            return;
        }
        const auto start = ports_.RewardStartPoint(task_);
        if (!start)
            engine::Log::Error(
                "No character card for the reward of order " + order_->Id() + "; its reward flies from the origin");
        ports_.Forget(task_);
        // One start point per reward item, all at the same place: three items give three copies. A
        // count of zero still gives one.
        std::vector<engine::Vector3> starts(
            static_cast<std::size_t>(std::max(reward.GetRewardItemsCount(), 1)), start.value_or(engine::Vector3 {}));
        // Subscribed before the items are spawned, so a flight that completes at once is still
        // noticed.
        rewardFlight_ = reward.ItemsFlightComplete.Subscribe([this](const Reward&) {
            rewardFlight_ = {};
            Finish();
        });
        reward.SpawnFlyingItems(starts);
    } catch (const std::exception& error) {
        engine::Log::Error("The reward sequence of order " + order_->Id() + " failed: " + error.what());
        // If the exception came from a complete_ handler, finished_ is already true and this call
        // returns without firing the event again.
        Finish();
    }
}

void CarouselOrderRewardSequence::Finish()
{
    if (finished_)
        return;
    finished_ = true;
    // The album lets go of the sequence on Complete, possibly while the event still runs.
    const auto self = shared_from_this();
    ports_.Forget(task_);
    complete_.Invoke(*this);
}

} // namespace lumvale
