#pragma once

#include "board/IItemBoard.h"
#include "board/PlayerModel.h"
#include "platform/core/Event.h"
#include "progression/PostcardRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace lumvale {

class Order;
class PostcardAlbum;

// Prioritises an expert once the story comes close to a task that needs its items, and stops as
// soon as the player holds enough of them. The entries live in the album's
// "prioritized_task_orders" and are saved with it; nothing here saves. Entries are compared by
// value (expert, item id and quantity), so one rebuilt after a restart matches its saved twin.
class TaskPrioritizer {
public:
    using Entry = std::shared_ptr<TaskPrioritizationInformation>;
    using Entries = std::vector<Entry>;

    // Subscribes the album's completed orders and the player's item stock. The album's events are
    // raised with PrioritizationStatusChanged.
    TaskPrioritizer(
        PostcardAlbum& album, PlayerModel& playerModel, const IItemBoard& board, const IItemInventory& inventory);
    TaskPrioritizer(const TaskPrioritizer&) = delete;
    TaskPrioritizer& operator=(const TaskPrioritizer&) = delete;

    static bool SameEntry(const TaskPrioritizationInformation& a, const TaskPrioritizationInformation& b);

    // A story order completed: prioritise the experts of the uncompleted expert-item orders close to
    // it. Random orders are ignored.
    void CheckIfStoryOrderShouldBePrioritized(const Order& order);
    void StartPrioritizationIfNeeded(const Entries& tasks);
    // Stops every expert whose entries the player's holdings all satisfy.
    void StopPrioritizationIfNeeded();
    // The entries the holdings satisfy, in order; entries for one item need the sum of their
    // quantities.
    Entries GetCompletedPrioritizedTasks(const Entries& tasks) const;
    // Item counts over the inventory, the item stock and the active items on the board.
    std::unordered_map<std::string, std::int32_t> GetAllItemsDictionary() const;
    // Once the application has started: a record saved before prioritisation existed gets its list,
    // filled from the current story orders.
    void MigratePrioritizationIfNeeded();

private:
    std::vector<bool> SatisfiedMask(const Entries& tasks) const;
    void OnOrderCompletedInModel(const Order& order);

    PostcardAlbum& album_;
    PlayerModel& playerModel_;
    const IItemBoard& board_;
    const IItemInventory& inventory_;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace lumvale
