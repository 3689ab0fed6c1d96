#pragma once

#include "board/Collectable.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace lumvale {

// A price of the shop: "coins", "gems" or "free", with its value.
struct ShopPriceConfig {
    static constexpr std::string_view CurrencyCoins = "coins";
    static constexpr std::string_view CurrencyGems = "gems";
    static constexpr std::string_view CurrencyFree = "free";

    std::string Currency;
    float Value = 0;

    ShopPriceConfig() = default;
    ShopPriceConfig(std::string currency, float value)
        : Currency(std::move(currency))
        , Value(value)
    { }
    // Amount 0 is free; otherwise coins or gems, and any other kind throws "Price in {0} isn't supported".
    ShopPriceConfig(ResourceType type, std::int32_t amount);
    explicit ShopPriceConfig(const CollectableConfig& config)
        : ShopPriceConfig(config.Currency, config.Amount)
    { }

    static ShopPriceConfig Free() { return { std::string(CurrencyFree), 0 }; }

    bool IsFree() const { return Currency == CurrencyFree; }
    bool IsResource() const { return Currency == CurrencyCoins || Currency == CurrencyGems; }
    // Coins or gems with the value truncated; throws "Not a resource type '<currency>'" otherwise.
    Collectable ToResource() const;

    friend bool operator==(const ShopPriceConfig&, const ShopPriceConfig&) = default;
};

void to_json(nlohmann::json& j, const ShopPriceConfig& price);
void from_json(const nlohmann::json& j, ShopPriceConfig& price);

} // namespace lumvale
