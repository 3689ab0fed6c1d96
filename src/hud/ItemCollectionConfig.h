#pragma once

#include "board/Collectable.h"
#include "platform/scene/VectorMath.h"
#include "progression/RewardFlight.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class PlaceholderSprites;
struct Sprite;
} // namespace engine

namespace lumvale {

struct ItemVisualConfig {
    std::string Id;
    std::shared_ptr<engine::Sprite> Sprite;
};

struct ItemLineVisualConfig {
    std::vector<ItemVisualConfig> items;
};

// The designer's map from game ids to images, with the run-time points reward flights land on.
class ItemCollectionConfig final : public IItemCollectionConfig {
public:
    struct ResourceItem {
        ResourceType Type = ResourceType::Reputation;
        std::string ItemId;
    };
    struct ResourceQuantityEntry {
        std::int32_t MinQuantity = 0;
        std::string IconId;
    };
    struct ResourceEntry {
        std::string Type;
        std::vector<ResourceQuantityEntry> Entries;
    };

    std::int32_t BaseItemSpriteSize = 120;
    std::vector<ItemLineVisualConfig> Lines;
    std::vector<ResourceItem> ResourceItems;
    std::vector<ResourceEntry> RewardEntries;
    std::vector<std::string> ShopCoinIcons;
    std::vector<std::string> ShopGemsIcons;
    std::string ShopEnergyIcon;
    std::string ShopInventorySlotIcon;
    std::string ShopPiggyBankIcon;
    std::string ShopEnergyChestIcon;

    // The "ItemCollection" asset; sprites by name from the placeholder art. An asset that does
    // not parse, misses a resource kind or holds an empty shop icon list is refused with one
    // error naming the entry, and the empty collection is used.
    static ItemCollectionConfig Load(const nlohmann::json& asset, engine::PlaceholderSprites& sprites);
    static ItemCollectionConfig LoadBuiltIn(engine::PlaceholderSprites& sprites);

    const ItemVisualConfig* GetItemVisual(const std::string& id) const;
    std::string GetResourceItemId(ResourceType type) const override;
    std::optional<std::string> GetRewardIconId(const std::string& type, std::int32_t quantity) const;
    std::optional<std::string> GetShopIconId(const std::optional<std::string>& rewardType, std::int32_t position) const;
    bool ShopItemHasCustomIcon(const std::optional<std::string>& iconId, std::string& customIconId) const;

    void SetResourceItemTopBarPosition(ResourceType type, engine::Vector3 point);
    std::optional<engine::Vector3> GetResourceItemTopBarPosition(ResourceType type) const override;
    void SetItemRewardPosition(engine::Vector3 point) { itemRewardPosition_ = point; }
    std::optional<engine::Vector3> ItemRewardPosition() const override { return itemRewardPosition_; }

private:
    std::map<ResourceType, engine::Vector3> topBarPositions_;
    std::optional<engine::Vector3> itemRewardPosition_;
};

} // namespace lumvale
