/*
 * Saves and restores a bundle's purchase state, builds the products that display its content, and
 * marks it sold when bought.
 */
#include "shop/ShopBundleProduct.h"

#include "board/RecordJson.h"
#include "platform/core/FrameLoop.h"

#include <cmath>

namespace lumvale {

void to_json(nlohmann::json& j, const ShopBundleProductData& d)
{
    j = nlohmann::json { { "bundle_id", d.BundleId }, { "sold_out", d.SoldOut }, { "purchase_time", d.PurchaseTime } };
}

void from_json(const nlohmann::json& j, ShopBundleProductData& d)
{
    // Resets first, so no field keeps an earlier value when its key is absent.
    d = {};
    recordjson::Read(j, "bundle_id", d.BundleId);
    recordjson::Read(j, "sold_out", d.SoldOut);
    recordjson::Read(j, "purchase_time", d.PurchaseTime);
}

ShopBundleProduct::ShopBundleProduct(ShopBundleProductData data, ShopProductConfig config)
    : Data(data)
    , Config(std::move(config))
{
    // Reads the member, since the parameter has been moved from. Without content, Products stays
    // empty.
    if (Config.Reward.Content)
        for (const auto& entry : *Config.Reward.Content) {
            ShopProductConfig shown;
            shown.Reward = entry;
            Products.push_back(ShopProduct::CreateProduct(std::move(shown), ShopPriceConfig::Free()));
        }
}

void ShopBundleProduct::ProcessPurchase()
{
    // State is set before the event, because listeners read SoldOut when called.
    Data.SoldOut = true;
    Data.PurchaseTime
        = static_cast<std::int64_t>(std::floor(engine::FrameLoop::Current().GetClock().UtcNow().ToUnixSeconds()));
    PurchaseCompleted.Invoke();
}

} // namespace lumvale
