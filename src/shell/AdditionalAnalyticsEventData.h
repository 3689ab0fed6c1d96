#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace lumvale {

// The analytics context whoever hands a reward or a cost to the player model attaches to it, so the
// transaction events it leads to can be filled.
struct AdditionalAnalyticsEventData {
    std::string ScreenName;
    std::string PayloadType;
    std::string SubGame;
    std::string Subtype;
    std::string SubtypeId;
    std::string ItemType;
    std::string ItemId;
    std::string TransactionId;
    std::int32_t Level = 0;
    std::optional<bool> RewardedVideo;

    AdditionalAnalyticsEventData() = default;
    AdditionalAnalyticsEventData(
        std::string screenName, std::string payloadType, std::string subtype, std::string subtypeId)
        : ScreenName(std::move(screenName))
        , PayloadType(std::move(payloadType))
        , Subtype(std::move(subtype))
        , SubtypeId(std::move(subtypeId))
    { }

    friend bool operator==(const AdditionalAnalyticsEventData&, const AdditionalAnalyticsEventData&) = default;
};

} // namespace lumvale
