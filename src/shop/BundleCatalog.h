#pragma once

#include "shop/ShopData.h"
#include "shop/ShopRecords.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// What the targeting rules compare, taken when the choice is made.
struct BundlePlayerState {
    std::int32_t CohortDay = 0;
    std::int32_t CoinsBalance = 0;
    std::int32_t GemsBalance = 0;
    std::int32_t TotalInventorySlots = 0;
    std::int32_t EmptyInventorySlots = 0;
    // The current postcard's position; none without a current postcard or its file.
    std::optional<std::int32_t> CurrentPostcardPosition;
    // A postcard preview's position by id; none for an unknown id.
    std::function<std::optional<std::int32_t>(const std::string&)> PreviewPosition;
};

// Chooses the next bundle of a game-server bundle list by its rules and priority.
class BundleCatalog {
public:
    using RandomIndex = std::function<int(int count)>;

    BundleCatalog(std::vector<ShopProductConfig> bundles, const ShopData& shop, BundlePlayerState player,
        RandomIndex randomIndex);

    // The highest-priority available bundle (random among equals), else a default one.
    std::optional<ShopProductConfig> GetNextBundle() const;
    std::vector<ShopProductConfig> GetAvailableBundles() const;
    std::vector<ShopProductConfig> GetDefaultBundles() const;
    bool CheckBundle(const ShopProductConfig& bundle) const;
    bool CheckRule(const ShopBundleRule& rule) const;

private:
    std::optional<float> NumberValue(const std::string& type) const;
    bool CheckPostcardRule(const ShopBundleRule& rule) const;
    bool CheckSpecificBundlesRule(const ShopBundleRule& rule) const;

    std::vector<ShopProductConfig> bundles_;
    const ShopData& shop_;
    BundlePlayerState player_;
    RandomIndex randomIndex_;
};

} // namespace lumvale
