/*
 * Hands the shop's currency and board item transactions to the game's analytics, while the
 * inventory slot transaction is built here and written straight to the merge event log.
 */
#include "game/adapters/ShopAnalytics.h"

#include "shell/MergeEventLog.h"
#include "shell/TransactionEvents.h"

#include <string>

namespace lumvale {

// The game's transaction events have no place for the visit's source screen and button.
void ShopAnalytics::LogCollectable(const Collectable& collectable, const AdditionalAnalyticsEventData& data,
    const std::string& balance, bool spend, const std::string&, const std::string&)
{
    analytics_.LogCollectable(collectable, data, balance, spend);
}

void ShopAnalytics::LogInventorySlotTransaction(const AdditionalAnalyticsEventData& data, std::int32_t balance)
{
    // Only the screen, payload type, subtypes and transaction id are taken from data; an ItemId
    // set there does not reach this event.
    LogMergeEvent(InventoryItemTransaction(data.ScreenName, 1, data.PayloadType, data.Subtype, data.SubtypeId,
        std::nullopt, std::to_string(balance), data.TransactionId));
}

// The unnamed source screen and button are dropped here too.
void ShopAnalytics::LogBoardItemTransaction(const AdditionalAnalyticsEventData& data, std::int32_t amount,
    const std::string& itemId, const std::string&, const std::string&)
{
    analytics_.LogBoardItemTransaction(data, amount, itemId);
}

} // namespace lumvale
