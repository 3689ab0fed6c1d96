// Order completion of the album: from a finished task to its reward, the board delivery, the
// reward sequence and the next orders; and the debug operations that complete without play.
#include "progression/PostcardAlbum.h"

#include "board/BoardLogic.h"
#include "board/DestroyCommand.h"
#include "board/ILevelTable.h"
#include "board/UnixTimestamp.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "progression/OrderTaskDelivery.h"
#include "progression/Reward.h"
#include "services/core/SDK.h"
#include "shell/LocalStoragePrefs.h"

#include <fmt/format.h>

#include <algorithm>

namespace lumvale {

namespace {

constexpr const char* RandomOrderSubGame = "random_order";
constexpr const char* OrderSubtype = "order";
constexpr const char* QuestPayloadType = "quest";
// Serves twice: as the attribute that holds the last reported step and as the start of each step's
// name, so step 2 is "order_complete_2".
constexpr const char* OrderCompleteFunnelStep = "order_complete_";
constexpr const char* StoryOrderCompleteUA = "story_order_{0}_complete";
constexpr const char* OrderCompleteUA = "order_{0}_complete";
// Positions of the story orders that log an acquisition event of their own; the others log none.
constexpr std::int32_t UAStoryOrdersPositions[] = { 3, 5, 10 };

} // namespace

// Turns a reference into shared ownership by comparing addresses, in the random orders first and
// then in every postcard, not just the current one. An order object replaced by a rebuild is no
// longer found, even if its id is the same.
std::shared_ptr<Order> PostcardAlbum::SharedOrder(const Order& order) const
{
    for (const auto& candidate : randomOrders_)
        if (candidate.get() == &order)
            return candidate;
    for (const auto& postcard : postcards_)
        for (const auto& candidate : postcard->StoryOrders())
            if (candidate.get() == &order)
                return candidate;
    return nullptr;
}

void PostcardAlbum::CompleteOrderTask(OrderTask& orderTask, bool calledFromOrderPopup)
{
    // This pointer keeps the order, and the task inside it, alive to the end of the method,
    // although CompleteOrder may take a random order out of the album.
    auto order = SharedOrder(orderTask.Order());
    if (!order) {
        engine::Log::Error("CompleteOrderTask: the order of task " + orderTask.Config().Id + " is not in the album");
        return;
    }
    // The task must be the very object the order is on, so a second call for a task already
    // completed is refused and cannot pay twice.
    if (order->AllTasksCompleted() || &order->CurrentTask() != &orderTask) {
        engine::Log::Error(
            "CompleteOrderTask: task " + orderTask.Config().Id + " is not the current task of order " + order->Id());
        return;
    }
    // Ended sequences are dropped here and not in OnRewardSequenceComplete, which runs inside the
    // sequence's own event and would destroy the sequence while it is still calling.
    std::erase_if(sequences_, [](const RunningSequence& running) { return running.finished; });

    // Taken before the task is completed, as the grant id below must name the task just done.
    // Order "o7" with index 1 gives an id such as "o7:1:1700000000000"; the milliseconds keep it
    // apart from a later grant for the same order id.
    const auto taskIndex = order->CurrentTaskIndex();
    order->CompleteCurrentTask(calledFromOrderPopup);
    OrderTaskCompleted.Invoke(orderTask);
    if (order->AllTasksCompleted())
        CompleteOrder(*order, calledFromOrderPopup);

    // The album stores the completion with the reward it owes, then "player_data" takes the reward
    // with the grant's id: a run killed in between is paid at the next load, and only once.
    PendingOrderReward owed { fmt::format("{}:{}:{}", order->Id(), taskIndex, UnixTimestamp::GetTotalMilliseconds()),
        order->Id(), std::nullopt, std::nullopt };
    // The two kinds owe different things: a random order the reward configs to claim, a story
    // order a copy of itself to queue as unclaimed. The copy is made after CompleteOrder, so on
    // the last task it already holds the finish time.
    const bool random = order->Data().Type == OrderType::Random;
    if (random)
        owed.Rewards = orderTask.RewardConfigs();
    else
        owed.UnclaimedOrder = nlohmann::json(OrderData::CopyOf(order->Data()));
    data_.PendingOrderRewards.push_back(owed);
    const auto delivery = std::make_shared<OrderTaskDelivery>(order, orderTask, completion_.ribbonSockets);
    // The cells are noted now, while the items are still on the board; the delivery further down
    // takes them off.
    data_.PendingDeliveries.push_back(PendingDeliveryOf(owed.GrantId, *delivery));
    Save();
    if (random) {
        // The live reward is used here because it can carry the analytics data. A payment made at
        // a later load builds the reward again from the configs.
        auto& reward = *orderTask.Reward();
        reward.AdditionalAnalyticsEventData
            = AdditionalAnalyticsEventData(QuestReport::GameScreen, QuestPayloadType, OrderSubtype, order->Id());
        reward.AdditionalAnalyticsEventData->SubGame = RandomOrderSubGame;
        PayOrderReward(owed, &reward);
    } else {
        PayOrderReward(owed, nullptr);
    }
    // Dropped from the album's next write; a load that still finds it sees it paid.
    std::erase_if(
        data_.PendingOrderRewards, [&](const PendingOrderReward& pending) { return pending.GrantId == owed.GrantId; });
    // Comes after the completion, so the items of the following task or of newly offered orders
    // are included.
    DiscoverAllCurrentlyAvailableItems();

    RunningSequence running;
    running.sequence = completion_.rewardSequences.Create(order, orderTask, !calledFromOrderPopup);
    if (running.sequence) {
        running.subscriptions.push_back(running.sequence->Complete().Subscribe(
            [this](IOrderRewardSequence& sequence) { OnRewardSequenceComplete(sequence); }));
        running.subscriptions.push_back(running.sequence->TaskComplete().Subscribe(
            [this](IOrderRewardSequence& sequence, const IOrderRewardSequence::CompletionEventArgs& args) {
                OnRewardSequenceTaskComplete(sequence, args);
            }));
        // A second pointer, because running is moved away on the next line. The sequence is stored
        // before Begin so that OnRewardSequenceComplete can find and mark it even if it ends at
        // once.
        auto sequence = running.sequence;
        sequences_.push_back(std::move(running));
        sequence->Begin();
    } else {
        engine::Log::Error("No reward sequence for order " + order->Id());
    }

    completion_.boardLogic.CompleteOrderTask(delivery);
    // The board is stored without the items before the album stops owing them.
    completion_.boardLogic.SaveNow();
    std::erase_if(
        data_.PendingDeliveries, [&](const PendingOrderDelivery& pending) { return pending.GrantId == owed.GrantId; });
    // Also writes the removal of the paid reward from the album, which was only made in memory
    // above.
    Save();
}

// Notes each item with its cell, so that FinishPendingDeliveries can recognise it after a restart.
// Task slots without a cell are skipped.
PendingOrderDelivery PostcardAlbum::PendingDeliveryOf(const std::string& grantId, const IBoardOrderTask& delivery) const
{
    const auto& board = completion_.boardLogic;
    PendingOrderDelivery pending { grantId, {} };
    for (const auto& cell : board.OrderTaskCells(delivery))
        if (cell)
            pending.Items.push_back({ board.Item(*cell)->Id(), *cell });
    return pending;
}

void PostcardAlbum::FinishPendingDeliveries()
{
    if (data_.PendingDeliveries.empty())
        return;
    auto& board = completion_.boardLogic;
    for (const auto& delivery : data_.PendingDeliveries)
        for (const auto& taken : delivery.Items) {
            // An item is taken off only if the noted cell still holds the same id. If "cup" was
            // noted and the cell now holds "plate" or nothing, the cell is left alone.
            const auto& item = board.Item(taken.Position);
            if (!item || item->Id() != taken.Id)
                continue;
            engine::Log::Warning(
                "Item \"" + taken.Id + "\" of a completed order task was still on the board; taking it off");
            DestroyCommand destroy(taken.Position, std::make_shared<Item::DestroyedByOrderFulfilled>(), 0);
            board.ExecuteCommand(destroy, true);
        }
    // The board is saved before the album forgets the deliveries. If the run ends between the two
    // writes, the next load checks the cells again and finds them cleared.
    board.SaveNow();
    data_.PendingDeliveries.clear();
    Save();
}

// Picks one form of payment: an unclaimed order is queued, else the live reward is claimed, else
// one is built from the saved configs. The grant id is recorded in each case.
void PostcardAlbum::PayOrderReward(const PendingOrderReward& owed, const Reward* reward)
{
    auto& player = services_.playerModel;
    // Holds back the player's save so that the reward and its grant id are written together.
    // Written apart, a run ending between them could lose the reward or pay it twice.
    PlayerModel::DeferredSave deferred(player);
    if (owed.UnclaimedOrder)
        player.PushUnclaimedOrderData(*owed.UnclaimedOrder);
    else if (reward)
        player.ClaimReward(*reward, true);
    else if (owed.Rewards)
        player.ClaimReward(*completion_.rewardFactory.Create(*owed.Rewards), false);
    player.RecordAppliedGrant(owed.GrantId);
}

void PostcardAlbum::PayPendingOrderRewards()
{
    if (data_.PendingOrderRewards.empty())
        return;
    for (const auto& owed : data_.PendingOrderRewards) {
        // The album may still list a reward that was paid, since the entry is removed from storage
        // only by a later write. The grant id in the player's record decides.
        if (services_.playerModel.HasAppliedGrant(owed.GrantId))
            continue;
        engine::Log::Warning("The reward of a task of order \"" + owed.OrderId + "\" was not paid; paying it now");
        PayOrderReward(owed, nullptr);
    }
    data_.PendingOrderRewards.clear();
    Save();
}

void PostcardAlbum::CompleteOrder(Order& order, bool calledFromOrderPopup)
{
    // Random orders leave the album below; the caller's reference must outlive that.
    const auto keepAlive = SharedOrder(order);
    // Kept on the order because OnRewardSequenceComplete needs it later to name the screen in its
    // reports.
    order.CalledFromPopUp = calledFromOrderPopup;
    // Must be set before LogOrderCompletion, which works out the order's length from it.
    order.Data().FinishedAt = UnixTimestamp::GetTotalSeconds();
    LogOrderCompletion(order, calledFromOrderPopup);
    OrderCompletedInModel.Invoke(order);

    if (order.Data().Type == OrderType::Story) {
        completion_.sessionSummary.AddStoryOrderCompleted();
        // The id is added before StartNewOrders below, so the orders on offer there already take
        // this completion into account.
        if (currentPostcard_)
            currentPostcard_->Data().CompletedOrderIds.push_back(order.Id());
        services_.liveOps.SetAttribute("last_completed_story_order_id", order.Id());
        services_.liveOps.Trigger("order_completed", { { "order_id", order.Id() } });
        const auto reported = completion_.funnelAttributes.GetAttribute(OrderCompleteFunnelStep);
        // With the border at 3, a stored 0 logs "order_complete_1" and a stored 2 logs
        // "order_complete_3"; from 3 on nothing more is logged.
        if (reported <= OrderCompleteFunnelBorder - 1) {
            completion_.funnelAnalytics.LogUserFunnel(QuestReport::GameScreen,
                OrderCompleteFunnelStep + std::to_string(reported + 1), completion_.funnelAnalytics.FunnelTime(), {});
            completion_.funnelAttributes.SetAttribute(OrderCompleteFunnelStep, reported + 1);
        }
        StartNewOrders();
    } else {
        completion_.sessionSummary.AddRandomOrderCompleted();
        RemoveRandomOrder(order);
    }
}

void PostcardAlbum::LogOrderCompletion(Order& order, bool calledFromOrderPopup)
{
    const auto* screen = calledFromOrderPopup ? QuestReport::HomeScreen : QuestReport::GameScreen;
    auto& data = order.Data();
    data.FinishedFromOrderPopup = calledFromOrderPopup;
    // Both stamps are needed for a length: a start at 100 and a finish at 460 report 360 seconds.
    // If either is 0 the event is left out, but the counters below still run.
    if (data.FinishedAt != 0 && data.StartedAt != 0) {
        QuestReport event;
        event.Name = QuestReport::CompleteQuest;
        event.ArgumentType = QuestReport::OrderArgumentType;
        event.ArgumentValue = order.Id();
        event.ScreenName = screen;
        event.SubGame = data.Type == OrderType::Story ? QuestReport::StoryOrderSubGame : RandomOrderSubGame;
        event.Payload = std::map<std::string, std::string> {
            { QuestReport::PayloadQuestLength, std::to_string(data.FinishedAt - data.StartedAt) },
            { QuestReport::PayloadDetails, std::to_string(order.TaskCount()) },
        };
        services_.analytics.LogQuestEvent(event);
    }
    // Counts story and random orders together, unlike the position check below, which is for story
    // orders alone.
    const auto completedBefore = completion_.funnelAttributes.GetAttribute(FunnelManagerOrderCompleteKey);
    const auto position = data.Config->Position;
    if (data.Type == OrderType::Story
        && std::find(std::begin(UAStoryOrdersPositions), std::end(UAStoryOrdersPositions), position)
            != std::end(UAStoryOrdersPositions))
        services_.analytics.LogUserAcquisition(engine::Format(StoryOrderCompleteUA, position));
    // The count does not yet include this order, so 19 means it is the twentieth and logs
    // "order_20_complete", once.
    if (completedBefore == AllOrdersUACount - 1)
        services_.analytics.LogUserAcquisition(engine::Format(OrderCompleteUA, AllOrdersUACount));
    completion_.funnelAttributes.SetAttribute(FunnelManagerOrderCompleteKey, completedBefore + 1);
}

void PostcardAlbum::RemoveRandomOrder(const Order& order)
{
    // The record is matched by pointer and goes first, while the order can still be asked for it.
    // The next line may release the last owner in the album, so the caller has to hold the order.
    std::erase_if(data_.RandomOrders, [&](const auto& record) { return record == order.SharedData(); });
    std::erase_if(randomOrders_, [&](const auto& candidate) { return candidate.get() == &order; });
    // Not saved here: every completion saves the album once, after the whole order is in.
}

void PostcardAlbum::OnRewardSequenceTaskComplete(
    IOrderRewardSequence& sequence, const IOrderRewardSequence::CompletionEventArgs& args)
{
    auto& counters = completion_.storagePrefs.Data().AdData.InterstitialCounters.counters;
    const bool orderFinished = sequence.Order().AllTasksCompleted();
    if (args.IsStoryOrder) {
        ++counters["tasks_between_ads"];
        ++counters["all_tasks_and_orders_between_ads"];
        if (orderFinished)
            ++counters["story_orders_between_ads"];
        // Stored before an ad is asked for, so the counts are kept whatever happens while it
        // shows.
        completion_.storagePrefs.Save();
        const bool shown = completion_.ads.ShowInterstitial("task_complete");
        // The second placement is tried only if the first showed nothing, so one story task brings
        // at most one ad.
        if (!shown && orderFinished)
            completion_.ads.ShowInterstitial("story_order_complete");
    } else {
        ++counters["random_orders_between_ads"];
        ++counters["all_tasks_and_orders_between_ads"];
        completion_.storagePrefs.Save();
        completion_.ads.ShowInterstitial("random_order_complete");
    }
}

void PostcardAlbum::OnRewardSequenceComplete(IOrderRewardSequence& sequence)
{
    // Only marked here; the next CompleteOrderTask drops it.
    for (auto& running : sequences_)
        if (running.sequence.get() == &sequence)
            running.finished = true;
    auto& order = sequence.Order();
    if (order.Data().Type == OrderType::Story && currentPostcard_) {
        const auto* screen = order.CalledFromPopUp ? QuestReport::HomeScreen : QuestReport::GameScreen;
        auto ids = nlohmann::json::array();
        for (const auto& current : currentPostcard_->GetCurrentStoryOrders()) {
            // Added before the check for a start, so the published list holds all orders on offer
            // and not just the new ones.
            ids.push_back(current->Id());
            if (current->Data().StartedAt != 0)
                continue;
            current->Data().StartedAt = UnixTimestamp::GetTotalSeconds();
            QuestReport event;
            event.Name = QuestReport::NewQuest;
            event.ArgumentType = QuestReport::OrderArgumentType;
            event.ArgumentValue = current->Id();
            event.ScreenName = screen;
            event.SubGame = QuestReport::StoryOrderSubGame;
            event.Payload = std::map<std::string, std::string> { { QuestReport::PayloadDetails,
                std::to_string(current->TaskCount()) } };
            services_.analytics.LogQuestEvent(event);
            services_.liveOps.Trigger("order_unlocked", { { "order_id", current->Id() } });
        }
        services_.liveOps.SetAttribute("current_story_orders", ids);
    }
    // Task listeners hear first. Order listeners follow only when that was the last task, so an
    // order of three tasks raises the first event three times and the second once.
    OrderTaskRewardCompleted.Invoke(sequence.OrderTask());
    // The random-order spawner follows OrderCompleted with the roll for a new order and the save.
    if (order.AllTasksCompleted())
        OrderCompleted.Invoke(order);
}

// ---- Debug operations ----------------------------------------------------------------------------

void PostcardAlbum::CompleteOrdersImmediately(bool withRewards, const std::vector<std::shared_ptr<Order>>& orders)
{
    if (!currentPostcard_)
        return;
    // A reference into the current postcard's record, so additions go straight into the album;
    // saving is left to the callers.
    auto& completed = currentPostcard_->Data().CompletedOrderIds;
    for (const auto& order : orders) {
        // An order already listed is passed over, so it is neither counted nor rewarded again.
        if (std::find(completed.begin(), completed.end(), order->Id()) != completed.end())
            continue;
        completion_.sessionSummary.AddStoryOrderCompleted();
        completed.push_back(order->Id());
        if (!withRewards)
            continue;
        std::vector<std::string> itemIds;
        for (const auto& task : order->Tasks()) {
            // Rewards of all tasks are claimed directly, without the queue for unclaimed story
            // orders that normal play uses.
            services_.playerModel.ClaimReward(*task->Reward(), false);
            for (const auto& item : task->RequiredItems())
                itemIds.push_back(item.Id);
        }
        if (!itemIds.empty())
            services_.itemRegistry.DiscoverItems(ItemRegistry::DiscoveryLevel::Silhouette, itemIds);
    }
}

void PostcardAlbum::CompletePostcard(bool withRewards)
{
    if (!currentPostcard_)
        return;
    // Emptied so that the call below passes over no order, not even those already finished in
    // play.
    currentPostcard_->Data().CompletedOrderIds.clear();
    CompleteOrdersImmediately(withRewards, currentPostcard_->StoryOrders());

    const auto* next = NextPostcardPreviewConfig();
    auto& player = services_.playerModel;
    // Raises the player to the next postcard's unlock level, one level per round: from 6 to an
    // unlock level of 8 takes two rounds. It also ends at the last level, when the table has no
    // reputation for a level, or when CompleteLevel refuses, so it cannot run forever.
    while (next && player.Level() < next->UnlockLevel && !player.IsLastLevel()) {
        if (player.ReputationProgress() < 1.0f) {
            const auto needed = completion_.levelTable.LevelReputation(player.Level());
            if (!needed)
                break;
            player.SetReputation(*needed);
        }
        if (!player.CompleteLevel())
            break;
    }

    const auto id = currentPostcard_->Id();
    orvani::SDK::Log("> Force complete postcard " + id);
    orvani::SDK::Log("< Force complete postcard " + id);
    CompletePostcardImmediately(withRewards);
    // Needed when there is no next postcard: AssignNextPostcard then returns before its own Save,
    // and the finish stamp would not be stored.
    Save();
}

void PostcardAlbum::CompletePostcardImmediately(bool withRewards)
{
    if (!currentPostcard_)
        return;
    const auto* config = currentPostcard_->Config();
    // Without rewards the id is still recorded as paid. Otherwise PayFinishedPostcards would find
    // the finish stamp at the next load and pay after all.
    if (withRewards && config)
        services_.playerModel.ClaimPostcardReward(
            currentPostcard_->Id(), *completion_.rewardFactory.Create(config->Rewards), false);
    else
        services_.playerModel.RecordPaidPostcards({ currentPostcard_->Id() });
    currentPostcard_->Data().CompleteTime = UnixTimestamp::GetTotalSeconds();
    AssignNextPostcard();
}

// Unlike TryAssignNextPostcard it does not wait for the art, raises neither PostcardCompleted nor
// NextPostcardAssigned, and keeps the old bundle. CurrentPostcardChanged still comes from the
// setup.
void PostcardAlbum::AssignNextPostcard()
{
    const auto next = GetNextPostcardId();
    if (!next)
        return;
    data_.CurrentPostcardId = *next;
    Save();
    SetupPostcardsAndOrders();
}

// Changes only the saved id. The runtime postcard stays as it is until the next Load builds the
// album from the record.
void PostcardAlbum::SetCurrentPostcardId(const std::string& id)
{
    data_.CurrentPostcardId = id;
    Save();
}

// Resets every story order of the current postcard and then lists the first ones as completed;
// position is how many.
void PostcardAlbum::SetCurrentPostcardOrder(std::int32_t position)
{
    if (!currentPostcard_)
        return;
    auto& record = currentPostcard_->Data();
    record.CompletedOrderIds.clear();
    for (const auto& order : record.StoryOrders) {
        order->TaskIndex = 0;
        order->StartedAt = 0;
        order->TasksStartedAt.emplace();
    }
    const auto& orders = currentPostcard_->StoryOrders();
    // Keeps the count within the list: with 8 orders, 12 becomes 8 and -1 becomes 0.
    const auto count = std::clamp<std::int32_t>(position, 0, static_cast<std::int32_t>(orders.size()));
    for (std::int32_t i = 0; i < count; ++i)
        record.CompletedOrderIds.push_back(orders[static_cast<std::size_t>(i)]->Id());
}

// Makes the given order the next one to play, forwards or backwards. With positions 1 to 8 and the
// first two completed, a target of 6 completes 3, 4 and 5, while a target of 2 goes back to having
// only the first completed.
void PostcardAlbum::CompleteTillOrderImmediately(const Order& order, bool withRewards)
{
    if (!currentPostcard_)
        return;
    const auto uncompleted = currentPostcard_->GetUncompletedStoryOrders();
    const auto& storyOrders = currentPostcard_->StoryOrders();
    auto first = std::find_if(storyOrders.begin(), storyOrders.end(), [&](const auto& candidate) {
        return std::find(uncompleted.begin(), uncompleted.end(), candidate) != uncompleted.end();
    });
    const auto target = order.Data().Config->Position;
    // Nothing is left to complete, so the target can only lie behind and the progress is set back
    // to just before it.
    if (first == storyOrders.end()) {
        SetCurrentPostcardOrder(target - 1);
        return;
    }
    const auto from = (*first)->Data().Config->Position;
    if (target < from) {
        SetCurrentPostcardOrder(target - 1);
    } else {
        std::vector<std::shared_ptr<Order>> toComplete;
        for (const auto& candidate : uncompleted) {
            const auto position = candidate->Data().Config->Position;
            if (position >= from && position <= target - 1)
                toComplete.push_back(candidate);
        }
        // Sorted so that the ids are added in story order; the last id in the list is read
        // elsewhere as the latest completion.
        std::stable_sort(toComplete.begin(), toComplete.end(),
            [](const auto& a, const auto& b) { return a->Data().Config->Position < b->Data().Config->Position; });
        CompleteOrdersImmediately(withRewards, toComplete);
    }
    StartNewOrders();
    Save();
}

// Uses CompleteOrder, so events, counters and reports run as in play, but no reward is paid, since
// paying belongs to CompleteOrderTask.
void PostcardAlbum::CompleteTillLastOrder()
{
    if (!currentPostcard_)
        return;
    orvani::SDK::Log("> Force complete till last order" + currentPostcard_->Id());
    while (currentPostcard_->GetUncompletedStoryOrders().size() > 1) {
        // A copy, because each completion changes which orders are on offer.
        const auto current = currentPostcard_->GetCurrentStoryOrders();
        // With orders left but none on offer the count would never fall, and the loop would not
        // end.
        if (current.empty())
            break;
        for (const auto& order : current) {
            // Checked again for each order, as one round may offer several: with three left and
            // all three on offer, two are completed and the last one stays.
            if (currentPostcard_->GetUncompletedStoryOrders().size() <= 1)
                break;
            CompleteOrder(*order, true);
        }
    }
    Save();
}

} // namespace lumvale
