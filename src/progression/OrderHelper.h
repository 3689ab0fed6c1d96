#pragma once

#include "progression/Order.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lumvale {

// Sums of the items current tasks require.
class OrderHelper {
public:
    static std::map<std::string, std::int32_t> GetAllRequiredItems(const std::vector<const OrderTask*>& tasks);
    // Over the current task of each order; finished orders add nothing.
    static std::map<std::string, std::int32_t> GetAllRequiredItems(const std::vector<std::shared_ptr<Order>>& orders);
    // Largest total first; equal totals come out in the reverse of the order their ids were first met.
    static std::vector<std::string> GetAllRequiredItemsSortedDescending(
        const std::vector<std::shared_ptr<Order>>& orders);
};

} // namespace lumvale
