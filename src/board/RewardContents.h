#pragma once

#include "board/Collectable.h"
#include "board/ItemConfig.h"
#include "shell/AdditionalAnalyticsEventData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumvale {

// What a reward grants, sorted by kind: what the player model needs to claim it. The runtime reward
// of the progression layer derives from it and adds its records and its flight, so the board never
// sees the reward records themselves.
class RewardContents {
public:
    virtual ~RewardContents() = default;

    std::vector<std::string> ItemIds; // one entry per item unit, in record order
    std::vector<Collectable> Collectables;
    std::vector<std::string> ExpertIds;
    bool EnergyRefresh = false;
    bool RefreshAllProducers = false;
    // Bought slots an order or level pays; shop purchases add theirs on their own path.
    std::int32_t InventorySlots = 0;
    std::optional<std::vector<std::vector<GiftBagItemConfig>>> GiftBags;
    std::optional<lumvale::AdditionalAnalyticsEventData> AdditionalAnalyticsEventData;

    // ItemIds grouped by id, in order of first appearance.
    std::vector<std::pair<std::string, std::int32_t>> GetItemsRewardWithCount() const;
    // Collectables + distinct item ids + 1 for an energy refresh: the number of flying bursts.
    std::int32_t GetRewardItemsCount() const;
    bool HasFlyingItems() const;
    bool GiftBag() const;
    bool IsAnalyticsValuesPresent() const { return AdditionalAnalyticsEventData.has_value(); }
};

} // namespace lumvale
