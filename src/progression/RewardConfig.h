#pragma once

#include "board/Collectable.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvani::rewards {
struct Reward;
}

namespace lumvale {

// One payout record of a game-configuration file, an init response or a saved record.
struct RewardConfig {
    static constexpr std::string_view TypeCoins = "coins";
    static constexpr std::string_view TypeGems = "gems";
    static constexpr std::string_view TypeXp = "xp";
    static constexpr std::string_view TypeEnergy = "energy";
    static constexpr std::string_view TypeItem = "item";
    static constexpr std::string_view TypeEnergyChest = "energy_chest";
    static constexpr std::string_view TypePiggyBank = "piggy_bank";
    static constexpr std::string_view TypeExpert = "expert";
    static constexpr std::string_view TypeEnergyRefresh = "energy_refresh";
    static constexpr std::string_view TypeRefreshAllProducers = "refresh_all_producers";
    static constexpr std::string_view TypeGiftBag = "gift_bag";
    static constexpr std::string_view TypeBundle = "bundle";
    static constexpr std::string_view TypeInventorySlot = "inventory_slot";
    static constexpr std::string_view TypePostcard = "postcard";
    static constexpr std::string_view AttributeLocked = "locked";

    std::optional<std::string> Type;
    std::optional<std::string> InternalId;
    std::int32_t Quantity = 0;
    std::optional<std::vector<RewardConfig>> Content;
    std::optional<std::map<std::string, nlohmann::json>> Attributes;

    bool IsItem() const;
    bool IsResource() const;
    bool IsGiftBag() const { return Is(TypeGiftBag); }
    bool IsExpert() const { return Is(TypeExpert); }
    bool IsEnergy() const { return Is(TypeEnergy); }
    bool IsCoins() const { return Is(TypeCoins); }
    bool IsInventorySlot() const { return Is(TypeInventorySlot); }
    bool IsLocked() const { return GetAttribute<bool>(std::string(AttributeLocked)); }

    // The attribute converted to T; T's default when it is missing or does not convert.
    template <class T> T GetAttribute(const std::string& key) const
    {
        if (!Attributes)
            return T {};
        auto it = Attributes->find(key);
        if (it == Attributes->end())
            return T {};
        try {
            return it->second.get<T>();
        } catch (const std::exception&) {
            return T {};
        }
    }

    // Throws std::invalid_argument "Not a resource type '<type>'" for any other kind.
    Collectable ToResource() const;
    std::string ToString() const;

    // The record of a server-granted reward; a quantity beyond 32 bits is clamped.
    static RewardConfig FromIAPReward(const orvani::rewards::Reward& reward);

private:
    bool Is(std::string_view type) const { return Type && *Type == type; }
};

void to_json(nlohmann::json& j, const RewardConfig& config);
void from_json(const nlohmann::json& j, RewardConfig& config);

} // namespace lumvale
