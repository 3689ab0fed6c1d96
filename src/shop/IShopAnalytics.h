#pragma once

#include "board/Collectable.h"
#include "shell/AdditionalAnalyticsEventData.h"

#include <cstdint>
#include <string>

namespace lumvale {

// The analytics events of purchases and grants; the composition root adapts the game's events.
// The source screen and button are those of the current shop visit.
class IShopAnalytics {
public:
    virtual ~IShopAnalytics() = default;
    virtual void LogCollectable(const Collectable& collectable, const AdditionalAnalyticsEventData& data,
        const std::string& balance, bool spend, const std::string& sourceScreen, const std::string& sourceButton)
        = 0;
    // One bought inventory slot; balance is the new number of bought slots.
    virtual void LogInventorySlotTransaction(const AdditionalAnalyticsEventData& data, std::int32_t balance) = 0;
    virtual void LogBoardItemTransaction(const AdditionalAnalyticsEventData& data, std::int32_t amount,
        const std::string& itemId, const std::string& sourceScreen, const std::string& sourceButton)
        = 0;
    virtual void LogUserAcquisition(const std::string& eventName) = 0;
};

} // namespace lumvale
