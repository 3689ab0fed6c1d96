#pragma once

#include "platform/core/Event.h"
#include "progression/OrderRecords.h"
#include "progression/PostcardRecords.h"
#include "progression/QuestAnalytics.h"
#include "progression/Reward.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

class Order;

// One task of an order: what it requires, what it pays, what the order matcher found on the board
// and how many board items have reached the ribbon during its delivery.
class OrderTask {
public:
    enum class StateOfCompleteness : std::int32_t { NotCompleted = 0, PartiallyCompleted = 1, Completed = 2 };

    OrderTask(lumvale::Order& order, std::int32_t index, OrderTaskConfig& config, const Reward::Factory& rewardFactory);
    // The one task of an order without a task list: its id and position from config, its lists
    // the order configuration's own, so what the matcher sorts in place is what gets saved.
    OrderTask(lumvale::Order& order, std::int32_t index, OrderTaskConfig& config, OrderConfig& lists,
        const Reward::Factory& rewardFactory);
    OrderTask(const OrderTask&) = delete;
    OrderTask& operator=(const OrderTask&) = delete;

    lumvale::Order& Order() const { return order_; }
    OrderTaskConfig& Config() const { return config_; }
    std::int32_t Index() const { return index_; }
    // The configuration's own list; the order matcher sorts it in place.
    std::vector<RequiredItemConfig>& RequiredItems() const;
    const std::shared_ptr<lumvale::Reward>& Reward() const { return reward_; }
    const std::optional<std::vector<RewardConfig>>& RewardConfigs() const { return rewards_; }
    // One entry per required entry, at the same position; empty before the first matching.
    const std::vector<RequiredItemConfig>& MatchedItems() const { return matchedItems_; }

    std::int32_t boardItemsRequiredCount() const { return boardItemsRequiredCount_; }
    std::int32_t boardItemFlightCompleteCount() const { return boardItemFlightCompleteCount_; }
    // Every required board item has reached the ribbon.
    engine::Event<const OrderTask&> BoardItemsFlightComplete;

    // Each required entry weighs the same: the mean of its matched share, 0 to 1.
    float Progress() const;
    bool IsReady() const;
    StateOfCompleteness GetCompletenessState() const;
    // The count matched for that entry of RequiredItems; for any other record, the first count of
    // its item id. 0 when nothing was matched.
    std::int32_t GetMatchCount(const RequiredItemConfig& entry) const;

    // The order matcher's writes.
    void CleanUpMatchedItems() { matchedItems_.clear(); }
    void SetMatchedItemState(RequiredItemConfig item) { matchedItems_.push_back(std::move(item)); }

    void Complete(bool calledFromOrderPopup);
    // One board item reached the ribbon.
    void SetBoardItemFlightComplete();

private:
    // The count matched for the required entry at that position.
    std::int32_t MatchedAt(std::size_t position) const;

    OrderTask(lumvale::Order& order, std::int32_t index, OrderTaskConfig& config,
        std::optional<std::vector<RequiredItemConfig>>& requiredItems,
        const std::optional<std::vector<RewardConfig>>& rewards, const Reward::Factory& rewardFactory);

    lumvale::Order& order_;
    OrderTaskConfig& config_;
    std::optional<std::vector<RequiredItemConfig>>& requiredItems_;
    const std::optional<std::vector<RewardConfig>>& rewards_;
    std::int32_t index_;
    std::shared_ptr<lumvale::Reward> reward_;
    std::vector<RequiredItemConfig> matchedItems_;
    std::int32_t boardItemsRequiredCount_ = 0;
    std::int32_t boardItemFlightCompleteCount_ = 0;
    // Stands for an absent list, so that the configuration is written back as it was read.
    mutable std::vector<RequiredItemConfig> noRequiredItems_;
};

// The runtime form of one order: its tasks, the current one, the move from task to task and the
// quest analytics events. It changes its saved record in place; the record's owner saves it.
class Order {
public:
    class Factory {
    public:
        Factory(const Reward::Factory& rewardFactory, IQuestAnalytics& analytics)
            : rewardFactory_(rewardFactory)
            , analytics_(analytics)
        { }
        std::shared_ptr<lumvale::Order> Create(std::shared_ptr<OrderData> data) const;

    private:
        const Reward::Factory& rewardFactory_;
        IQuestAnalytics& analytics_;
    };

    Order(std::shared_ptr<OrderData> data, const Reward::Factory& rewardFactory, IQuestAnalytics& analytics);
    Order(const Order&) = delete;
    Order& operator=(const Order&) = delete;

    OrderData& Data() const { return *data_; }
    const std::shared_ptr<OrderData>& SharedData() const { return data_; }
    const std::vector<std::unique_ptr<OrderTask>>& Tasks() const { return tasks_; }

    // Set by the album when it completes the order from the order popup.
    bool CalledFromPopUp = false;
    // The order's required items that lie on experts' item lines; absent unless marked.
    std::optional<std::vector<std::shared_ptr<TaskPrioritizationInformation>>> TaskPrioritizationInformationList;

    // The order matcher has re-evaluated the current task.
    engine::Event<const lumvale::Order&> StateChanged;
    // (calledFromOrderPopup), after the task index moved on.
    engine::Event<bool> TaskIndexChanged;

    const std::string& Id() const { return data_->Id; }
    // The localized name of the configured order id (a random order's own id is its "internal_id").
    std::string Name() const;
    std::int32_t CurrentTaskIndex() const { return data_->TaskIndex; }
    // Throws std::logic_error once every task is completed.
    OrderTask& CurrentTask() const;
    std::int32_t TaskCount() const { return static_cast<std::int32_t>(tasks_.size()); }
    bool AllTasksCompleted() const { return data_->TaskIndex >= TaskCount(); }

    // Records and reports the start of the current task, once per task.
    void StartOrder();
    // Reports a story order's completed task, then moves to the next task.
    void CompleteCurrentTask(bool calledFromOrderPopup);
    void SetNextTask(bool calledFromOrderPopup);
    // "item1" -> "<id>-<quantity>", ... of the current task; none (and an error logged) without
    // required items.
    std::optional<std::map<std::string, std::string>> GenerateRequiredItemsLogPayload() const;
    // Seconds since the current task started, else since the order started.
    bool GetTaskCompletionTime(std::int64_t& seconds) const;
    void FireOrderChangedEvent() { StateChanged.Invoke(*this); }

private:
    void OnTaskIndexChanged(bool calledFromOrderPopup);
    void LogNewQuest(const std::string& screenName);

    std::shared_ptr<OrderData> data_;
    IQuestAnalytics& analytics_;
    // The one task of an order configured without a task list.
    std::unique_ptr<OrderTaskConfig> ownTaskConfig_;
    std::vector<std::unique_ptr<OrderTask>> tasks_;
    engine::Subscription taskIndexChanged_;
};

} // namespace lumvale
