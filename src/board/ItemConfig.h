#pragma once

#include "board/Collectable.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The records of the "items" game-configuration file and the bubble settings of the "world" object.
// Plain data, read once; a member missing from the file reads as 0, false or none.
namespace lumvale {

struct ItemProduceProbability {
    std::string Id;
    float Probability = 0;
    std::optional<std::string> AdditionalAbility;
};

struct ProducerConfig {
    std::int32_t Capacity = 0;
    std::int32_t SpawnsBetweenCooldown = 0;
    std::int32_t ChargeCooldown = 0; // seconds
    std::int32_t SpawnLimit = 0; // 0: without limit
    std::optional<std::string> TransformsInto;
    std::vector<ItemProduceProbability> ProduceList;
    std::int32_t EnergyCost = 0;
    std::optional<CollectableConfig> ChargeSkipCost;

    bool IsInfinity() const { return SpawnLimit == 0; }
    std::vector<std::string> GetProduceItems() const;
};

struct LockConfig {
    std::int32_t TimeToCountdown = 0; // seconds
    std::optional<std::string> TransformsInto;
    std::optional<CollectableConfig> SkipCost;
};

struct GiftBagItemConfig {
    std::string Id;
    bool IsLocked = false;

    friend bool operator==(const GiftBagItemConfig&, const GiftBagItemConfig&) = default;
};

struct ShopItemProductConfig {
    std::optional<CollectableConfig> PurchasePrice;
    std::int32_t PurchaseLimit = 0;
};

struct ItemConfig {
    std::string Id;
    std::int32_t Level = 0;
    std::optional<CollectableConfig> SellPrice;
    std::optional<CollectableConfig> BreakBubbleCost;
    std::optional<std::string> MergeInto;
    std::optional<std::vector<ItemProduceProbability>> MergeSpawnProbabilityList;
    std::optional<CollectableConfig> Collectable;
    std::optional<ProducerConfig> ActiveProducer;
    std::optional<ProducerConfig> PassiveProducer;
    std::optional<LockConfig> Lock;
    std::optional<ShopItemProductConfig> ShopProduct;

    // The localized display name; the id when the term is untranslated.
    std::string Name() const;
};

enum class ItemLineCategory : std::int32_t {
    None = 0,
    ResourceChest = 1,
    OpenedChest = 2,
    Tree = 3,
    Toolbox = 4,
    Balloons = 5,
    KitchenCupboard = 6,
    Cake = 7,
    Decorations = 8,
};

struct ItemLineConfig {
    std::string Id;
    std::string ItemId;
    ItemLineCategory Category = ItemLineCategory::None;

    // The localized display name; the id when the term is untranslated.
    std::string Name() const;
};

struct ItemCatalogResponse {
    std::int32_t Id = 0;
    std::vector<ItemConfig> Items;
    std::vector<ItemLineConfig> Lines;
};

// The "unbubbling_configuration" member of the remote "world" object.
struct BubbleConfig {
    std::int32_t Id = 0;
    std::int32_t BreakTimeout = 0; // seconds
    std::vector<ItemProduceProbability> TransformsInto;
};

void to_json(nlohmann::json& j, const ItemProduceProbability& r);
void from_json(const nlohmann::json& j, ItemProduceProbability& r);
void to_json(nlohmann::json& j, const ProducerConfig& r);
void from_json(const nlohmann::json& j, ProducerConfig& r);
void to_json(nlohmann::json& j, const LockConfig& r);
void from_json(const nlohmann::json& j, LockConfig& r);
void to_json(nlohmann::json& j, const GiftBagItemConfig& r);
void from_json(const nlohmann::json& j, GiftBagItemConfig& r);
void to_json(nlohmann::json& j, const ShopItemProductConfig& r);
void from_json(const nlohmann::json& j, ShopItemProductConfig& r);
void to_json(nlohmann::json& j, const ItemConfig& r);
void from_json(const nlohmann::json& j, ItemConfig& r);
// Written as the member's name; read as the name or the number.
void to_json(nlohmann::json& j, ItemLineCategory category);
void from_json(const nlohmann::json& j, ItemLineCategory& category);
void to_json(nlohmann::json& j, const ItemLineConfig& r);
void from_json(const nlohmann::json& j, ItemLineConfig& r);
void to_json(nlohmann::json& j, const ItemCatalogResponse& r);
void from_json(const nlohmann::json& j, ItemCatalogResponse& r);
void to_json(nlohmann::json& j, const BubbleConfig& r);
void from_json(const nlohmann::json& j, BubbleConfig& r);

} // namespace lumvale
