#pragma once

#include "board/Cell.h"
#include "board/ItemAbilityData.h"
#include "board/ItemConfig.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumvale {

// A paid step of an item stored on the board before "player_data" takes its price (Item::PayFor):
// the grant's id, the action's name and the price.
struct ItemPendingSpend {
    std::string Id;
    std::string Action;
    CollectableConfig Cost;
};

void to_json(nlohmann::json& j, const ItemPendingSpend& spend);
void from_json(const nlohmann::json& j, ItemPendingSpend& spend);

// The persistent state of one item, on the board, in the inventory or in the item stock. The
// runtime item works on this record in place, so saving it saves the live state.
class ItemData {
public:
    // Shared so that an ability running while its record is removed still holds the record.
    using AbilityList = std::vector<std::shared_ptr<ItemAbilityData>>;

    std::string Id;
    std::optional<bool> AllowedToShowRewardedVideo;
    std::optional<double> PutInInventoryTimestamp; // unix ms
    std::optional<double> PutInStackTimestamp; // unix ms
    std::optional<AbilityList> Abilities; // in order of precedence; none is not written
    std::optional<Cell> LastKnownPos;
    // Set only between the board's write and the player's; a load that finds it charges the price
    // unless "player_data" holds the grant.
    std::optional<ItemPendingSpend> PendingSpend;

    // An empty record, as the reader starts from.
    ItemData() = default;
    // The record of a new item of that kind; null logs an error and leaves the record empty.
    explicit ItemData(const ItemConfig* config);

    ItemData(const ItemData& other);
    ItemData& operator=(const ItemData& other);
    ItemData(ItemData&&) noexcept = default;
    ItemData& operator=(ItemData&&) noexcept = default;

    // Appends a new record for each of "bubble", "immovable", "block_merge", "lock", "gift_bag" and
    // "unsellable" in the given order; other names are skipped.
    ItemData& AddAbilities(const std::vector<std::string>& types);
    // Only "tutorial_producer": a new record goes in front.
    void AddAbilityOnTheTop(std::string_view type);

    template <class T> T* GetAbility() const
    {
        if (!Abilities)
            return nullptr;
        for (const auto& record : *Abilities)
            if (auto* typed = dynamic_cast<T*>(record.get()))
                return typed;
        return nullptr;
    }
};

void to_json(nlohmann::json& j, const ItemData& data);
void from_json(const nlohmann::json& j, ItemData& data);

} // namespace lumvale
