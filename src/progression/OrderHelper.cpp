/*
 * Adds up the items that current order tasks require, by item id. Both methods that take orders go
 * through OrderedTotals, which skips null and finished orders and keeps ids in the order first
 * met; one turns the result into a map, the other ranks it.
 */
#include "progression/OrderHelper.h"

#include <algorithm>

namespace lumvale {

namespace {

// Totals in the order their ids were first met.
std::vector<std::pair<std::string, std::int32_t>> OrderedTotals(const std::vector<std::shared_ptr<Order>>& orders)
{
    std::vector<std::pair<std::string, std::int32_t>> totals;
    for (const auto& order : orders) {
        // The null check comes first, and CurrentTask is asked only of an order with a task left.
        if (!order || order->AllTasksCompleted())
            continue;
        for (const auto& entry : order->CurrentTask().RequiredItems()) {
            auto it = std::find_if(totals.begin(), totals.end(), [&](const auto& t) { return t.first == entry.Id; });
            if (it == totals.end())
                totals.emplace_back(entry.Id, entry.Quantity);
            else
                it->second += entry.Quantity;
        }
    }
    return totals;
}

} // namespace

std::map<std::string, std::int32_t> OrderHelper::GetAllRequiredItems(const std::vector<const OrderTask*>& tasks)
{
    std::map<std::string, std::int32_t> totals;
    for (const auto* task : tasks)
        if (task)
            for (const auto& entry : task->RequiredItems())
                totals[entry.Id] += entry.Quantity;
    return totals;
}

std::map<std::string, std::int32_t> OrderHelper::GetAllRequiredItems(const std::vector<std::shared_ptr<Order>>& orders)
{
    auto ordered = OrderedTotals(orders);
    return { ordered.begin(), ordered.end() };
}

std::vector<std::string> OrderHelper::GetAllRequiredItemsSortedDescending(
    const std::vector<std::shared_ptr<Order>>& orders)
{
    auto totals = OrderedTotals(orders);
    // An ascending stable sort, read backwards below: totals a 2, b 5, c 2 sort to a, c, b and
    // come out as b, c, a.
    std::stable_sort(totals.begin(), totals.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<std::string> ids;
    ids.reserve(totals.size());
    for (auto it = totals.rbegin(); it != totals.rend(); ++it)
        ids.push_back(it->first);
    return ids;
}

} // namespace lumvale
