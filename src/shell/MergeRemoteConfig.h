#pragma once

#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "shell/WorldConfig.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace lumvale {

// The tab the album screen opens on.
enum class AlbumScreenState : std::int32_t { Stickers = 0, Albums = 1, Contacts = 2 };

// The remote object "liveops_attributes".
struct LiveOpsAttributesConfig {
    std::vector<std::int32_t> AbVariantIds;
};

void from_json(const nlohmann::json& j, LiveOpsAttributesConfig& config);
void to_json(nlohmann::json& j, const LiveOpsAttributesConfig& config);

// The game's tunables by name. Every getter reads the facade's remote configuration at the time of
// the call; only the world object stays parsed until other values come into force. No getter
// passes a fallback: a key found neither in the server values nor in the built-in defaults reads as
// 0, 0.0, false or none, so every key here must be in the defaults document. Objects whose records
// belong to the game's subsystems are read with the subsystem's type as the template argument.
class MergeRemoteConfig : public orvani::RemoteConfig {
public:
    static constexpr const char* GiftBagId = "gift_bag_1";

    // Every key these getters read.
    static const std::array<std::string_view, 27>& Keys();

    // The same object until other values come into force; none when missing or unreadable.
    static std::shared_ptr<const WorldConfig> World();
    static int EnergyCapacity();
    static int EnergyTickInterval();
    static int InitCoinsBalance();
    static int InitGemsBalance();
    static int MaxTotalOrderCount();
    static int MaxCountOfRandomOrders();
    static float StoryOrderCompletedNewOrderChance();
    static float StoryOrderCompletedPostcardCompletedNewOrderChance();
    static float RandomOrderCompletedNewOrderChance();
    static float RandomOrderCompletedPostcardCompletedNewOrderChance();
    static float StartSessionNewOrderChance();
    static float StartSessionPostcardCompletedNewOrderChance();
    static float FirstTodaySessionNewOrderChance();
    static float FirstTodaySessionPostcardCompletedNewOrderChance();
    static int ExpertPrioritizationOrdersNumber();
    static int AutoSaveInterval();
    static float ProducerResetTimeMultiplier();
    static bool ShopDesign();
    static bool ShopConfigFromLiveOps();
    static std::optional<LiveOpsAttributesConfig> LiveOpsAttributes();
    // Written as the number or as the tab's name; 0 (Stickers) when absent or neither.
    static AlbumScreenState AlbumDefaultTab();

    // A new reward on every call: the kind from "stickers_currency", the amount per item level from
    // "stickers_variable". TCollectable is built from (resource type, amount).
    template <class TCollectable> static TCollectable ItemUnlockBaseReward()
    {
        using ResourceType = decltype(TCollectable::Type);
        return TCollectable(static_cast<ResourceType>(StickersCurrency()), StickersVariable());
    }
    template <class TSettings> static std::optional<TSettings> AdRemoteConfigSettings()
    {
        return Config().GetObject<TSettings>(AdRemoteConfigKey);
    }
    template <class TShopConfig> static std::optional<TShopConfig> ShopConfig()
    {
        return Config().GetObject<TShopConfig>(ShopConfigKey);
    }
    template <class TSettingsConfig> static std::optional<TSettingsConfig> Settings()
    {
        return Config().GetObject<TSettingsConfig>(DefaultSettingsKey);
    }

private:
    static constexpr const char* AdRemoteConfigKey = "ad_remote_config";
    static constexpr const char* ShopConfigKey = "shop_config";
    static constexpr const char* DefaultSettingsKey = "default_settings";

    static orvani::RemoteConfig& Config() { return orvani::SDK::RemoteConfig(); }
    static int StickersCurrency();
    static int StickersVariable();
};

} // namespace lumvale
