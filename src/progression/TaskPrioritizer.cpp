/*
 * Keeps the album's list of prioritized entries in step with story progress and the player's
 * holdings. A completed story order gathers the entries of orders close to it and appends those
 * neither satisfied nor listed yet. A completed random order or an addition to the item stack runs
 * the stop check, which removes entries by whole experts. Both directions judge entries through
 * SatisfiedMask, which recounts the holdings on each call. Starting and stopping raise
 * PrioritizationStatusChanged only when an entry was really added or removed.
 */
#include "progression/TaskPrioritizer.h"

#include "board/Item.h"
#include "progression/Order.h"
#include "progression/PostcardAlbum.h"
#include "shell/MergeRemoteConfig.h"

#include <algorithm>
#include <unordered_set>

namespace lumvale {

TaskPrioritizer::TaskPrioritizer(
    PostcardAlbum& album, PlayerModel& playerModel, const IItemBoard& board, const IItemInventory& inventory)
    : album_(album)
    , playerModel_(playerModel)
    , board_(board)
    , inventory_(inventory)
{
    subscriptions_.push_back(
        album_.OrderCompletedInModel.Subscribe([this](Order& order) { OnOrderCompletedInModel(order); }));
    subscriptions_.push_back(
        playerModel_.ItemAddedToTheStack.Subscribe([this](bool, bool) { StopPrioritizationIfNeeded(); }));
}

bool TaskPrioritizer::SameEntry(const TaskPrioritizationInformation& a, const TaskPrioritizationInformation& b)
{
    return a.ExpertId == b.ExpertId && a.ExpertsItems.Id == b.ExpertsItems.Id
        && a.ExpertsItems.Quantity == b.ExpertsItems.Quantity;
}

void TaskPrioritizer::OnOrderCompletedInModel(const Order& order)
{
    // Holdings do not change between the completion and the removal of a random order, so one
    // stop check serves both.
    if (order.Data().Type == OrderType::Random)
        StopPrioritizationIfNeeded();
    else
        CheckIfStoryOrderShouldBePrioritized(order);
}

void TaskPrioritizer::CheckIfStoryOrderShouldBePrioritized(const Order& order)
{
    // The type is tested here as well because the migration calls this method directly, without
    // passing through the event handler.
    const auto& postcard = album_.CurrentPostcard();
    if (order.Data().Type != OrderType::Story || !postcard)
        return;
    const auto limit = MergeRemoteConfig::ExpertPrioritizationOrdersNumber();
    const auto& completed = postcard->Data().CompletedOrderIds;
    Entries tasks;
    for (const auto& candidate : postcard->StoryOrders()) {
        if (!candidate->TaskPrioritizationInformationList)
            continue;
        // A completed expert-item order needs no more of its expert's items.
        if (std::find(completed.begin(), completed.end(), candidate->Id()) != completed.end())
            continue;
        if (!postcard->ShouldBePrioritized(*candidate, order, limit))
            continue;
        const auto& entries = *candidate->TaskPrioritizationInformationList;
        // Copies shared pointers, so the album's list will hold the same entry objects as the
        // order does.
        tasks.insert(tasks.end(), entries.begin(), entries.end());
    }
    if (!tasks.empty())
        StartPrioritizationIfNeeded(tasks);
}

void TaskPrioritizer::StartPrioritizationIfNeeded(const Entries& tasks)
{
    // The whole batch competes for one count of holdings. With 4 of an item held and tasks needing
    // 2 and then 3, the first is satisfied and only the second is appended.
    const auto satisfied = SatisfiedMask(tasks);
    // The list is created even if nothing gets appended, and from then on
    // MigratePrioritizationIfNeeded returns at once.
    auto& list = album_.Data().PrioritizedTaskOrders;
    if (!list)
        list.emplace();
    bool appended = false;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (satisfied[i])
            continue;
        // The search runs over the growing list, so a value that occurs twice within the batch is
        // also added only once.
        const auto held
            = std::any_of(list->begin(), list->end(), [&](const Entry& entry) { return SameEntry(*entry, *tasks[i]); });
        if (held)
            continue;
        list->push_back(tasks[i]);
        appended = true;
    }
    if (appended)
        album_.PrioritizationStatusChanged.Invoke();
}

void TaskPrioritizer::StopPrioritizationIfNeeded()
{
    auto& list = album_.Data().PrioritizedTaskOrders;
    if (!list || list->empty())
        return;
    const auto satisfied = SatisfiedMask(*list);
    // An expert with one unsatisfied entry keeps all its entries, the satisfied ones too. The set
    // must be complete before anything is erased, because the mask is indexed by the list's
    // present positions.
    std::unordered_set<std::string> stillNeeded;
    for (std::size_t i = 0; i < list->size(); ++i)
        if (!satisfied[i])
            stillNeeded.insert((*list)[i]->ExpertId);
    const auto stopped
        = std::erase_if(*list, [&](const Entry& entry) { return !stillNeeded.contains(entry->ExpertId); });
    if (stopped > 0)
        album_.PrioritizationStatusChanged.Invoke();
}

TaskPrioritizer::Entries TaskPrioritizer::GetCompletedPrioritizedTasks(const Entries& tasks) const
{
    const auto satisfied = SatisfiedMask(tasks);
    Entries completed;
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (satisfied[i])
            completed.push_back(tasks[i]);
    return completed;
}

// Walks the entries in order and spends the holdings on each one that can be met in full, so the
// order decides who gets scarce items. With 5 held and needs of 3, 3 and 2, the first leaves 2,
// the second fails without taking any, and the third uses the rest: true, false, true.
std::vector<bool> TaskPrioritizer::SatisfiedMask(const Entries& tasks) const
{
    auto holdings = GetAllItemsDictionary();
    std::vector<bool> satisfied(tasks.size(), false);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const auto& item = tasks[i]->ExpertsItems;
        const auto held = holdings.find(item.Id);
        // An item absent from the holdings fails even for a quantity of 0.
        if (held == holdings.end() || held->second < item.Quantity)
            continue;
        held->second -= item.Quantity;
        satisfied[i] = true;
    }
    return satisfied;
}

std::unordered_map<std::string, std::int32_t> TaskPrioritizer::GetAllItemsDictionary() const
{
    std::unordered_map<std::string, std::int32_t> counts;
    inventory_.ForEachItem([&](const Item& item) { ++counts[item.Id()]; });
    for (const auto& [id, count] : playerModel_.ItemStock())
        counts[id] += count;
    board_.ForEachItem([&](const Item& item) {
        if (item.IsActive())
            ++counts[item.Id()];
    });
    return counts;
}

void TaskPrioritizer::MigratePrioritizationIfNeeded()
{
    auto& list = album_.Data().PrioritizedTaskOrders;
    if (list)
        return;
    // Set before the postcard check, so a later call does nothing even if there was no postcard to
    // fill the list from.
    list.emplace();
    const auto& postcard = album_.CurrentPostcard();
    if (!postcard)
        return;
    // Each current order is handled as if it had just completed. Orders that lead to the same
    // entries do no harm, since equal entries are listed once.
    for (const auto& order : postcard->GetCurrentStoryOrders())
        CheckIfStoryOrderShouldBePrioritized(*order);
}

} // namespace lumvale
