/*
 * Converts a shop price between its currency name and value, a resource type and amount, and JSON.
 */
#include "shop/ShopPriceConfig.h"

#include "board/RecordJson.h"
#include "platform/core/Format.h"

#include <stdexcept>

namespace lumvale {

ShopPriceConfig::ShopPriceConfig(ResourceType type, std::int32_t amount)
{
    // Tested before the type, so an amount of 0 gives a free price even for a kind that would
    // otherwise throw.
    if (amount == 0) {
        *this = Free();
        return;
    }
    if (type == ResourceType::Coins)
        Currency = CurrencyCoins;
    else if (type == ResourceType::Gems)
        Currency = CurrencyGems;
    else
        throw std::invalid_argument(engine::Format("Price in {0} isn't supported", ToString(type)));
    Value = static_cast<float>(amount);
}

Collectable ShopPriceConfig::ToResource() const
{
    if (Currency == CurrencyCoins)
        return { ResourceType::Coins, static_cast<std::int32_t>(Value) };
    if (Currency == CurrencyGems)
        return { ResourceType::Gems, static_cast<std::int32_t>(Value) };
    // A free price ends here too, so callers check IsResource first.
    throw std::invalid_argument("Not a resource type '" + Currency + "'");
}

void to_json(nlohmann::json& j, const ShopPriceConfig& price)
{
    j = nlohmann::json { { "currency", price.Currency }, { "value", price.Value } };
}

void from_json(const nlohmann::json& j, ShopPriceConfig& price)
{
    // Reset first, so a reused price keeps nothing of its former currency or value.
    price = {};
    recordjson::Read(j, "currency", price.Currency);
    recordjson::Read(j, "value", price.Value);
}

} // namespace lumvale
