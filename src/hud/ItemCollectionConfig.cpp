/*
 * Turns a JSON asset into tables that tell which picture or icon id belongs to an item, a
 * resource, a reward or a shop offer. Load fills a local config through Member and Read, which
 * raise a LoadError naming the bad entry; such an error discards everything read so far. The
 * lookups scan the tables in order, so the first match wins. Top bar positions are not part of the
 * asset: they are set at run time and live only in the config object they were set on.
 */
#include "hud/ItemCollectionConfig.h"

#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "platform/render/PlaceholderSprites.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace lumvale {

namespace {

// A type of its own, so that the handler in Load matches the failures raised here and not every
// runtime error.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Returns a reference into the given object, which must outlive its use. A value that is no object
// gets the same message as a missing name, for example: ItemCollection has no "Lines".
const nlohmann::json& Member(const nlohmann::json& object, const char* name, const std::string& where)
{
    if (!object.is_object() || !object.contains(name))
        throw LoadError(where + " has no \"" + name + "\"");
    return object.at(name);
}

// Turns the JSON library's conversion error into a LoadError with the path, such as
// "ItemCollection.BaseItemSpriteSize has the wrong type". The LoadError that Member raises for a
// missing name is not caught here and passes through unchanged.
template <class T> T Read(const nlohmann::json& object, const char* name, const std::string& where)
{
    try {
        return Member(object, name, where).get<T>();
    } catch (const nlohmann::json::exception&) {
        throw LoadError(where + "." + name + " has the wrong type");
    }
}

} // namespace

ItemCollectionConfig ItemCollectionConfig::Load(const nlohmann::json& asset, engine::PlaceholderSprites& sprites)
{
    ItemCollectionConfig config;
    try {
        config.BaseItemSpriteSize = Read<std::int32_t>(asset, "BaseItemSpriteSize", "ItemCollection");
        const auto& lines = Member(asset, "Lines", "ItemCollection");
        for (std::size_t l = 0; l < lines.size(); ++l) {
            // The index counts from 0, so an error in the first line names Lines[0].
            const auto where = "ItemCollection.Lines[" + std::to_string(l) + "]";
            ItemLineVisualConfig line;
            for (const auto& item : Member(lines[l], "items", where)) {
                ItemVisualConfig visual;
                // The id is read before the sprite so that an error about the sprite can name the
                // item.
                visual.Id = Read<std::string>(item, "Id", where);
                visual.Sprite = sprites.Get(Read<std::string>(item, "Sprite", where + " \"" + visual.Id + "\""));
                line.items.push_back(std::move(visual));
            }
            config.Lines.push_back(std::move(line));
        }
        for (const auto& entry : Member(asset, "ResourceItems", "ItemCollection")) {
            ResourceItem item;
            item.Type = Read<ResourceType>(entry, "Type", "ItemCollection.ResourceItems");
            item.ItemId = Read<std::string>(entry, "ItemId", "ItemCollection.ResourceItems");
            config.ResourceItems.push_back(std::move(item));
        }
        // A reward flight asks for every kind; a missing one would only fail in the middle of one.
        for (auto kind : { ResourceType::Reputation, ResourceType::Energy, ResourceType::Coins, ResourceType::Gems }) {
            // The kinds are listed by hand in the loop above, so a new kind is checked only once
            // it is added there. Duplicate entries pass, and GetResourceItemId uses the first.
            if (std::none_of(config.ResourceItems.begin(), config.ResourceItems.end(),
                    [&](const ResourceItem& item) { return item.Type == kind; }))
                throw LoadError("ItemCollection.ResourceItems has no entry for " + std::string(ToString(kind)));
        }
        for (const auto& entry : Member(asset, "RewardEntries", "ItemCollection")) {
            ResourceEntry reward;
            reward.Type = Read<std::string>(entry, "Type", "ItemCollection.RewardEntries");
            // Bands keep the order of the asset and are not sorted. GetRewardIconId compares
            // neighbours, so they have to be listed by rising MinQuantity.
            for (const auto& band : Member(entry, "Entries", "ItemCollection.RewardEntries \"" + reward.Type + "\""))
                reward.Entries.push_back({ Read<std::int32_t>(band, "MinQuantity", "RewardEntries." + reward.Type),
                    Read<std::string>(band, "IconId", "RewardEntries." + reward.Type) });
            config.RewardEntries.push_back(std::move(reward));
        }
        config.ShopCoinIcons = Read<std::vector<std::string>>(asset, "ShopCoinIcons", "ItemCollection");
        config.ShopGemsIcons = Read<std::vector<std::string>>(asset, "ShopGemsIcons", "ItemCollection");
        if (config.ShopCoinIcons.empty())
            throw LoadError("ItemCollection.ShopCoinIcons is empty");
        if (config.ShopGemsIcons.empty())
            throw LoadError("ItemCollection.ShopGemsIcons is empty");
        config.ShopEnergyIcon = Read<std::string>(asset, "ShopEnergyIcon", "ItemCollection");
        config.ShopInventorySlotIcon = Read<std::string>(asset, "ShopInventorySlotIcon", "ItemCollection");
        config.ShopPiggyBankIcon = Read<std::string>(asset, "ShopPiggyBankIcon", "ItemCollection");
        config.ShopEnergyChestIcon = Read<std::string>(asset, "ShopEnergyChestIcon", "ItemCollection");
    } catch (const LoadError& error) {
        engine::Log::Error(std::string("The item collection is not usable, no item has a picture: ") + error.what());
        // A fresh object, so nothing half loaded gets out; BaseItemSpriteSize is back at its
        // default of 120.
        return {};
    }
    return config;
}

// When the asset is not found, the result is an empty collection and no error is logged here.
ItemCollectionConfig ItemCollectionConfig::LoadBuiltIn(engine::PlaceholderSprites& sprites)
{
    const auto asset = engine::Resources().LoadJson("ItemCollection");
    if (!asset)
        return {};
    return Load(*asset, sprites);
}

// Returns null for an unknown id. The pointer leads into Lines, so it is valid only while this
// config lives and its lines are not changed.
const ItemVisualConfig* ItemCollectionConfig::GetItemVisual(const std::string& id) const
{
    for (const auto& line : Lines) {
        for (const auto& item : line.items) {
            if (item.Id == id)
                return &item;
        }
    }
    return nullptr;
}

// Throws when the kind has no entry. After a successful Load the kinds checked there are found; on
// an empty collection every call throws.
std::string ItemCollectionConfig::GetResourceItemId(ResourceType type) const
{
    for (const auto& item : ResourceItems) {
        if (item.Type == type)
            return item.ItemId;
    }
    throw std::out_of_range("no item stands for the resource " + std::string(ToString(type)));
}

// Picks the band whose MinQuantity is reached while the next one's is not. With bands from 1, 10
// and 50, a quantity of 12 passes the first band because 12 is not below 10, then stops at the
// second because 12 is below 50; 60 gets the last band. An unknown reward type throws.
std::optional<std::string> ItemCollectionConfig::GetRewardIconId(const std::string& type, std::int32_t quantity) const
{
    const auto entry = std::find_if(
        RewardEntries.begin(), RewardEntries.end(), [&](const ResourceEntry& e) { return e.Type == type; });
    if (entry == RewardEntries.end())
        throw std::out_of_range("no reward icons for the reward type \"" + type + "\"");
    const auto& bands = entry->Entries;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (i + 1 == bands.size())
            return bands[i].IconId;
        if (bands[i].MinQuantity > quantity)
            continue;
        if (quantity < bands[i + 1].MinQuantity)
            return bands[i].IconId;
    }
    // Reached only when the type has no bands, since the last band always returns.
    return std::nullopt;
}

// Only coins and gems use the position; the other known types have a single icon. No type, or one
// not listed here, gives no icon.
std::optional<std::string> ItemCollectionConfig::GetShopIconId(
    const std::optional<std::string>& rewardType, std::int32_t position) const
{
    if (!rewardType)
        return std::nullopt;
    auto pick = [position](const std::vector<std::string>& icons) -> std::optional<std::string> {
        if (icons.empty())
            return std::nullopt;
        // Positions count from 1 and are held within the list: with 4 icons, position 1 gives
        // index 0, position 6 gives index 3, and 0 also gives index 0. The subtraction is done in
        // 64 bits so that the lowest position cannot overflow. The test for an empty list must
        // come first, as clamp needs an upper bound not below the lower one.
        const auto index = std::clamp<std::int64_t>(
            static_cast<std::int64_t>(position) - 1, 0, static_cast<std::int64_t>(icons.size()) - 1);
        return icons[static_cast<std::size_t>(index)];
    };
    if (*rewardType == "coins")
        return pick(ShopCoinIcons);
    if (*rewardType == "gems")
        return pick(ShopGemsIcons);
    if (*rewardType == "energy")
        return ShopEnergyIcon;
    if (*rewardType == "inventory_slot")
        return ShopInventorySlotIcon;
    if (*rewardType == "piggy_bank")
        return ShopPiggyBankIcon;
    return std::nullopt;
}

bool ItemCollectionConfig::ShopItemHasCustomIcon(
    const std::optional<std::string>& iconId, std::string& customIconId) const
{
    // Cleared first, so a false result leaves an empty string instead of the caller's old value. A
    // missing iconId equals neither name and ends in false.
    customIconId.clear();
    if (iconId == "piggy_bank_1") {
        // Without a configured icon the requested id itself is handed back, still with true.
        customIconId = ShopPiggyBankIcon.empty() ? *iconId : ShopPiggyBankIcon;
        return true;
    }
    if (iconId == "energy_chest_1") {
        customIconId = ShopEnergyChestIcon.empty() ? *iconId : ShopEnergyChestIcon;
        return true;
    }
    return false;
}

void ItemCollectionConfig::SetResourceItemTopBarPosition(ResourceType type, engine::Vector3 point)
{
    // A later point for the same kind replaces the earlier one.
    topBarPositions_[type] = point;
}

// Empty until a point has been set for this kind, so callers must handle having no target.
std::optional<engine::Vector3> ItemCollectionConfig::GetResourceItemTopBarPosition(ResourceType type) const
{
    const auto found = topBarPositions_.find(type);
    if (found == topBarPositions_.end())
        return std::nullopt;
    return found->second;
}

} // namespace lumvale
