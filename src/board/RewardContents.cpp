/*
 * Answers questions about a reward from its lists, working each answer out anew on every call, so
 * changes to the public lists show up at once.
 */
#include "board/RewardContents.h"

#include "shell/MergeRemoteConfig.h"

#include <algorithm>

namespace lumvale {

std::vector<std::pair<std::string, std::int32_t>> RewardContents::GetItemsRewardWithCount() const
{
    std::vector<std::pair<std::string, std::int32_t>> counts;
    for (const auto& id : ItemIds) {
        // The linear search keeps the order of first appearance: a, b, a becomes (a, 2), (b, 1).
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == id; });
        if (it == counts.end())
            counts.emplace_back(id, 1);
        else
            ++it->second;
    }
    return counts;
}

std::int32_t RewardContents::GetRewardItemsCount() const
{
    // Two collectables, the items a, b, a and an energy refresh give 2 + 2 + 1 = 5.
    return static_cast<std::int32_t>(Collectables.size() + GetItemsRewardWithCount().size()) + (EnergyRefresh ? 1 : 0);
}

bool RewardContents::HasFlyingItems() const
{
    return !Collectables.empty() || !ItemIds.empty() || EnergyRefresh;
}

bool RewardContents::GiftBag() const
{
    return std::find(ItemIds.begin(), ItemIds.end(), std::string_view(MergeRemoteConfig::GiftBagId)) != ItemIds.end();
}

} // namespace lumvale
