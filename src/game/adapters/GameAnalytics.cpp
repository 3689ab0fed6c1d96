/*
 * Maps the analytics calls of the models onto event objects and passes them to LogMergeEvent. Text
 * and PayloadOf prepare the optional fields, so an empty string or map given to them is sent as
 * absent. LogCollectable and LogQuestEvent choose between kinds of event; the other methods build
 * one fixed kind. Nothing is kept between calls.
 */
#include "game/adapters/GameAnalytics.h"

#include "shell/GameEvents.h"
#include "shell/MergeEventLog.h"
#include "shell/TransactionEvents.h"

namespace lumvale {

namespace {

// Lets callers hand over plain strings where the event wants an optional. Arguments not wrapped in
// it, such as balance, go out even when empty.
std::optional<std::string> Text(const std::string& text)
{
    return text.empty() ? std::nullopt : std::optional(text);
}

// Copies the pairs into the event's own payload type; an empty map gives nullopt, so no empty
// payload is attached.
std::optional<MergeEvent::Payload> PayloadOf(const std::map<std::string, std::string>& values)
{
    if (values.empty())
        return std::nullopt;
    return MergeEvent::Payload(values.begin(), values.end());
}

// An unset map and a set but empty one both end as nullopt.
std::optional<MergeEvent::Payload> PayloadOf(const std::optional<std::map<std::string, std::string>>& values)
{
    return values ? PayloadOf(*values) : std::nullopt;
}

} // namespace

// Signs the amount first, then picks the event by resource type. An Amount of 50 goes out as 50
// when gained, -50 when spent and 0 when RewardedVideo is true; an unset RewardedVideo counts as
// false.
void GameAnalytics::LogCollectable(
    const Collectable& collectable, const AdditionalAnalyticsEventData& data, const std::string& balance, bool spend)
{
    // An advert paid the price: nothing was spent.
    const std::int32_t amount = data.RewardedVideo.value_or(false) ? 0
        : spend                                                    ? -collectable.Amount
                                                                   : collectable.Amount;
    const auto screen = Text(data.ScreenName);
    switch (collectable.Type) {
    // Reputation is the one case that sends data.Level, and its amount goes out as a float.
    case ResourceType::Reputation:
        LogMergeEvent(ExperienceItemTransactionEvent(screen, static_cast<float>(amount), data.Level,
            Text(data.PayloadType), Text(data.Subtype), Text(data.SubtypeId), balance, Text(data.TransactionId),
            std::nullopt, std::nullopt, Text(data.SubGame), data.RewardedVideo, Text(data.ItemId)));
        break;
    // Energy sends ItemId but no ItemType, unlike coins and gems, so an ItemType set in data is
    // dropped here.
    case ResourceType::Energy:
        LogMergeEvent(EnergyTransactionEvent(screen, amount, Text(data.PayloadType), Text(data.Subtype),
            Text(data.SubtypeId), balance, Text(data.TransactionId), std::nullopt, std::nullopt, Text(data.SubGame),
            data.RewardedVideo, Text(data.ItemId)));
        break;
    // The arguments are positional and many share one optional string type, so a swapped pair
    // would still compile. Coins and gems use the same order.
    case ResourceType::Coins:
        LogMergeEvent(CoinsTransactionEvent(screen, amount, Text(data.PayloadType), Text(data.Subtype),
            Text(data.SubtypeId), balance, Text(data.TransactionId), std::nullopt, std::nullopt, Text(data.SubGame),
            data.RewardedVideo, Text(data.ItemType), Text(data.ItemId)));
        break;
    case ResourceType::Gems:
        LogMergeEvent(GemsTransactionEvent(screen, amount, Text(data.PayloadType), Text(data.Subtype),
            Text(data.SubtypeId), balance, Text(data.TransactionId), std::nullopt, std::nullopt, Text(data.SubGame),
            data.RewardedVideo, Text(data.ItemType), Text(data.ItemId)));
        break;
    // Other resource types have no event here and are passed over silently.
    default:
        break;
    }
}

// The amount goes out as given; unlike in LogCollectable, no sign is applied.
void GameAnalytics::LogEnergyRefreshTransaction(
    const std::string& screenName, std::int32_t amount, const std::string& subtypeId, const std::string& balance)
{
    LogMergeEvent(EnergyRefreshTransactionEvent(Text(screenName), amount, Text(subtypeId), balance));
}

// Of data, just the screen, payload type, subtype, subtype id and transaction id are sent; other
// fields the caller set are ignored.
void GameAnalytics::LogGiftBagItem(const AdditionalAnalyticsEventData& data, std::int32_t amount)
{
    LogMergeEvent(GiftBagItemEvent(Text(data.ScreenName), amount, Text(data.PayloadType), Text(data.Subtype),
        Text(data.SubtypeId), Text(data.TransactionId)));
}

void GameAnalytics::LogBoardItemTransaction(
    const AdditionalAnalyticsEventData& data, std::int32_t amount, const std::string& itemId)
{
    LogMergeEvent(BoardItemTransactionEvent(Text(data.ScreenName), amount, Text(data.PayloadType), Text(data.Subtype),
        Text(data.SubtypeId), itemId, Text(data.TransactionId), std::nullopt, std::nullopt));
}

void GameAnalytics::LogUnlockExpert(
    const std::string& screenName, const std::string& expertId, const std::string& taskId)
{
    LogMergeEvent(UnlockExpertEvent(Text(screenName), expertId, taskId));
}

// The cast drops the fraction of length, so 12.9 is logged as 12.
void GameAnalytics::LogUserFunnel(const std::string& screenName, const std::string& step, double length,
    const std::map<std::string, std::string>& extraPayload)
{
    LogMergeEvent(UserFunnelEvent(Text(screenName), step, static_cast<std::int64_t>(length), PayloadOf(extraPayload)));
}

// Forwards with an empty map, which PayloadOf turns into nullopt, so the event carries no payload.
void GameAnalytics::LogAdditionalUserFunnel(
    const std::string& screenName, const std::string& argumentType, const std::string& argumentValue)
{
    LogAdditionalUserFunnel(screenName, argumentType, argumentValue, {});
}

void GameAnalytics::LogAdditionalUserFunnel(const std::string& screenName, const std::string& argumentType,
    const std::string& argumentValue, const std::map<std::string, std::string>& payload)
{
    LogMergeEvent(
        AdditionalUserFunnelEvent(Text(screenName), Text(argumentType), Text(argumentValue), PayloadOf(payload)));
}

void GameAnalytics::LogUserAcquisition(const std::string& eventName)
{
    LogMergeEvent(UserAcquisitionEvent(eventName));
}

void GameAnalytics::LogLevelUp(const std::string& level, float progress)
{
    LogMergeEvent(LevelUpEvent(level, progress));
}

void GameAnalytics::LogUnlock(const std::string& name)
{
    LogMergeEvent(UnlockEvent(name));
}

void GameAnalytics::LogUnlockItem(const std::string& itemId, const std::string& method)
{
    LogMergeEvent(UnlockItemEvent(itemId, method));
}

// NewQuest is matched by name and any other name is logged as a completed quest, so a further kind
// of report needs its own branch.
void GameAnalytics::LogQuestEvent(const QuestReport& event)
{
    if (event.Name == QuestReport::NewQuest) {
        // Keeps two cases apart: absent Rewards stay nullopt, while an empty Rewards list becomes
        // an empty vector.
        std::optional<std::vector<NewQuestEvent::Reward>> rewards;
        if (event.Rewards) {
            rewards.emplace();
            for (const auto& config : *event.Rewards)
                rewards->push_back({ config.Type, config.InternalId, config.Quantity });
        }
        LogMergeEvent(NewQuestEvent(event.ArgumentType, event.ArgumentValue, Text(event.ScreenName), event.SubGame,
            PayloadOf(event.Payload), rewards));
    } else {
        // Rewards are not sent with this event, even if the report holds them.
        LogMergeEvent(CompleteQuestEvent(
            event.ArgumentType, event.ArgumentValue, Text(event.ScreenName), event.SubGame, PayloadOf(event.Payload)));
    }
}

} // namespace lumvale
