/*
 * Lets the shop report through its own analytics interface while the events end up among the
 * game's. The adapter keeps no state besides a reference it does not own, so the GameAnalytics
 * object must outlive it.
 */
#pragma once

#include "game/adapters/GameAnalytics.h"
#include "shop/IShopAnalytics.h"

namespace lumvale {

// The shop's purchase and grant events, as the game's transaction events.
class ShopAnalytics final : public IShopAnalytics {
public:
    explicit ShopAnalytics(GameAnalytics& analytics)
        : analytics_(analytics)
    { }

    void LogCollectable(const Collectable& collectable, const AdditionalAnalyticsEventData& data,
        const std::string& balance, bool spend, const std::string& sourceScreen,
        const std::string& sourceButton) override;
    // The balance is sent as decimal text.
    void LogInventorySlotTransaction(const AdditionalAnalyticsEventData& data, std::int32_t balance) override;
    // Both source arguments are there for the interface and are ignored.
    void LogBoardItemTransaction(const AdditionalAnalyticsEventData& data, std::int32_t amount,
        const std::string& itemId, const std::string& sourceScreen, const std::string& sourceButton) override;
    void LogUserAcquisition(const std::string& eventName) override { analytics_.LogUserAcquisition(eventName); }

private:
    GameAnalytics& analytics_;
};

} // namespace lumvale
