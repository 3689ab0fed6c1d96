/*
 * Turns typed arguments into the analytics events of the game: each constructor fills the name,
 * screen, argument and payload fields of its Event, and the caller sends the result. Numbers and
 * flags are converted to text before they enter the payload. Related events share a base
 * constructor that sets the common fields, and the derived one completes them. Most of the data
 * comes from the arguments, but the store and screen events also read service state while they are
 * being constructed, so they describe that moment.
 */
#include "shell/GameEvents.h"

#include "services/analytics/AnalyticEvents.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/ScreenNames.h"
#include "services/liveops/LiveOps.h"
#include "shell/LumvaleAnalyticEvents.h"
#include "shell/MergeRemoteConfig.h"

#include <array>
#include <string_view>

namespace lumvale {

using E = LumvaleAnalyticEvents;

namespace {

// None both when no analytics service is installed and when the service has no last screen
// recorded.
std::optional<std::string> LastShownScreenName()
{
    const auto* analytics = orvani::Analytics::Instance();
    return analytics ? analytics->LastShownScreenName : std::nullopt;
}

} // namespace

// Nothing but the name is fixed; absent optionals stay absent in the event, and the payload is
// taken over whole.
AdditionalUserFunnelEvent::AdditionalUserFunnelEvent(std::optional<std::string> screenName,
    std::optional<std::string> argumentType, std::optional<std::string> argumentValue,
    std::optional<Payload> additionalPayload)
{
    Event.Name = E::GameEventName;
    Event.ScreenName = std::move(screenName);
    Event.ArgumentType = std::move(argumentType);
    Event.ArgumentValue = std::move(argumentValue);
    Event.Payload = std::move(additionalPayload);
}

UserFunnelEvent::UserFunnelEvent(std::optional<std::string> screenName, std::string argumentValue, std::int64_t length,
    const std::optional<Payload>& additionalPayload)
{
    Event.Name = E::UserFunnelEventName;
    Event.ScreenName = std::move(screenName);
    Event.ArgumentType = E::FtueArgumentType;
    Event.ArgumentValue = std::move(argumentValue);
    AddPayload(E::PayloadFunnelLengthValue, IntegerText(length));
    // The caller's entries follow the funnel length, so that length is present even when no extra
    // payload is given.
    if (additionalPayload)
        for (const auto& [key, value] : *additionalPayload)
            AddPayload(key, value);
}

// The server configuration becomes the entire payload, while the session number travels as the
// event's argument value.
GameConfigSetupEvent::GameConfigSetupEvent(std::int32_t sessionNumber, Payload serverConfigs)
{
    Event.Name = E::GameConfigSetupEventName;
    Event.ScreenName = E::AppStartScreen;
    Event.ArgumentType = E::SessionCountType;
    Event.ArgumentValue = IntegerText(sessionNumber);
    Event.Payload = std::move(serverConfigs);
}

AppStartEvent::AppStartEvent(std::int64_t realTimeSinceStartup, std::int64_t gameTimeSinceStartup, bool timeout,
    const std::vector<std::string>& apiLeft)
{
    Event.Name = E::AppStartName;
    Event.ScreenName = E::HomeScreen;
    Event.ArgumentType = E::AppStartTimeType;
    Event.ArgumentValue = IntegerText(realTimeSinceStartup);
    AddPayload(E::PayloadGameTime, IntegerText(gameTimeSinceStartup));
    AddPayload(E::PayloadTimeout, BoolText(timeout));
    std::string left;
    // The names of outstanding calls matter only after a timeout. Without one the list is ignored
    // and the text stays empty, even if apiLeft has entries.
    if (timeout) {
        for (const auto& api : apiLeft) {
            // Puts the separator before every name but the first: "init" and "shop" become
            // "init,shop", with no trailing comma.
            if (!left.empty())
                left += ',';
            left += api;
        }
    }
    AddPayload(E::PayloadApiLeft, std::move(left));
}

SettingsChangeEvent::SettingsChangeEvent(
    std::string argumentType, std::string newValue, std::string originalValue, std::optional<std::string> details)
{
    Event.Name = E::SettingsChange;
    Event.ScreenName = orvani::ScreenNames::Settings;
    Event.ArgumentType = std::move(argumentType);
    Event.ArgumentValue = std::move(newValue);
    AddPayload(E::PayloadOriginalValue, std::move(originalValue));
    // Details are left out when absent, whereas the original value is passed on in every case.
    if (details)
        AddPayload(E::PayloadDetailsValue, std::move(details));
}

// Sets no argument type or value; everything apart from the name and screen goes into the payload.
// Only the source is lower-cased, while button and details are passed on as given, including when
// they are none.
StoreOpenEvent::StoreOpenEvent(std::optional<std::string> screenName, std::int32_t gemBalance,
    std::int32_t coinsBalance, std::int32_t energyBalance, std::int32_t level, const std::string& source,
    std::optional<std::string> button, std::optional<std::string> details, std::int64_t fetchTime)
{
    Event.Name = E::StoreOpenEventName;
    Event.ScreenName = std::move(screenName);
    AddPayload(E::PayloadBalanceValue, IntegerText(gemBalance));
    AddPayload(E::PayloadBalanceTypeValue, E::PayloadPlayerGems);
    AddPayload(E::PayloadPlayerCoins, IntegerText(coinsBalance));
    AddPayload(E::PayloadPlayerEnergy, IntegerText(energyBalance));
    AddPayload(E::PayloadPlayerXp, std::string());
    AddPayload(E::PayloadLevelValue, IntegerText(level));
    AddPayload(E::PayloadSourceValue, ToLower(source));
    AddPayload(E::PayloadButtonValue, std::move(button));
    AddPayload(E::PayloadDetailsValue, std::move(details));
    // Stays none unless the shop is configured from live ops and a catalog is present, so the
    // reference is reported only for a shop that uses that catalog.
    std::optional<std::string> configRef;
    if (MergeRemoteConfig::ShopConfigFromLiveOps()) {
        const auto& catalog = orvani::liveops::LiveOpsSDK::Catalog();
        if (catalog)
            configRef = catalog->config_ref;
    }
    AddPayload(E::PayloadConfigRefValue, std::move(configRef));
    // Read from the remote configuration now, so the event carries the design in force when it is
    // constructed.
    AddPayload(E::PayloadDesignValue, MergeRemoteConfig::ShopDesign() ? "New" : "Old");
    AddPayload(E::PayloadLoadingTime, IntegerText(fetchTime));
}

ScreenShownEvent::ScreenShownEvent(std::optional<std::string> screenName, std::optional<std::string> argumentType,
    std::optional<std::string> argumentValue, const std::string& sourceScreen, const std::optional<std::string>& button,
    const std::optional<std::string>& details, std::optional<std::string> type,
    const std::optional<Payload>& additionalPayload)
{
    Event.Name = orvani::AnalyticEvents::ScreenShown;
    Event.ScreenName = std::move(screenName);
    if (argumentType)
        Event.ArgumentType = std::move(argumentType);
    if (argumentValue)
        Event.ArgumentValue = std::move(argumentValue);
    // An explicit source wins. Otherwise the last screen the analytics service recorded is used,
    // which makes the time of construction matter: build the event before another screen replaces
    // that record.
    if (!sourceScreen.empty()) {
        AddPayload(E::PayloadSourceValue, ToLower(sourceScreen));
    } else {
        const auto lastShown = LastShownScreenName();
        // With no recorded screen the source is passed as none; the lower-casing is skipped
        // because there is no text to convert.
        AddPayload(E::PayloadSourceValue, lastShown ? std::optional(ToLower(*lastShown)) : std::nullopt);
    }
    // Unlike the source, these optional entries are added only when present. Button and details
    // are lower-cased, but type keeps its spelling.
    if (button)
        AddPayload(E::PayloadButtonValue, ToLower(*button));
    if (details)
        AddPayload(E::PayloadDetailsValue, ToLower(*details));
    if (type)
        AddPayload(E::PayloadTypeValue, std::move(type));
    // Copied after the entries above and without lower-casing, so callers must supply these values
    // in the form they want reported.
    if (additionalPayload)
        for (const auto& [key, value] : *additionalPayload)
            AddPayload(key, value);
}

ScreenInteractionEvent::ScreenInteractionEvent(
    std::optional<std::string> screenName, std::string argumentValue, std::optional<Payload> additionalPayload)
{
    Event.Name = E::ScreenInteractionEventName;
    Event.ScreenName = std::move(screenName);
    Event.ArgumentType = E::ScreenInteractionArgumentType;
    Event.ArgumentValue = std::move(argumentValue);
    // Takes over the whole payload, so a derived event has to add its own entries after this
    // constructor has run.
    Event.Payload = std::move(additionalPayload);
}

// The action becomes the argument value through the base. The cutscene id is added in the body,
// once the base has already assigned the payload.
CutsceneInteractionEvent::CutsceneInteractionEvent(
    std::optional<std::string> screenName, std::string action, std::string cutsceneId)
    : ScreenInteractionEvent(std::move(screenName), std::move(action))
{
    AddPayload(E::PayloadDetailsValue, std::move(cutsceneId));
}

// Leaves the event name unset; the constructors for new and completed quests each supply it along
// with the screen.
QuestEvent::QuestEvent(std::string argumentType, std::string argumentValue)
{
    Event.ArgumentType = std::move(argumentType);
    Event.ArgumentValue = std::move(argumentValue);
}

NewQuestEvent::NewQuestEvent(std::string argumentType, std::string argumentValue, std::optional<std::string> screenName,
    std::optional<std::string> subGame, const std::optional<Payload>& additionalPayload,
    const std::optional<std::vector<Reward>>& rewards)
    : QuestEvent(std::move(argumentType), std::move(argumentValue))
{
    Event.Name = E::NewQuestString;
    Event.ScreenName = std::move(screenName);
    if (subGame)
        Event.Subgame = std::move(subGame);
    if (additionalPayload)
        for (const auto& [key, value] : *additionalPayload)
            AddPayload(key, value);
    // An empty reward list still adds the entry, with empty text, while an absent list adds none.
    if (rewards)
        AddPayload(E::PayloadRewards, RewardSummary(*rewards));
}

// Produces a comma-separated list of name-quantity pairs in the order of the rewards. Coins with
// quantity 50 followed by an item with internal id "vase" and quantity 2 give "coins-50,vase-2"; a
// type in neither table is skipped.
std::string NewQuestEvent::RewardSummary(const std::vector<Reward>& rewards)
{
    static constexpr std::array<std::string_view, 4> resources { "energy", "coins", "gems", "xp" };
    static constexpr std::array<std::string_view, 3> items { "item", "energy_chest", "piggy_bank" };
    // A reward without a type matches neither table and is therefore left out. The comparison is
    // exact, so "Coins" would not match "coins".
    const auto isOneOf = [](const std::optional<std::string>& type, const auto& kinds) {
        if (!type)
            return false;
        for (const auto kind : kinds)
            if (*type == kind)
                return true;
        return false;
    };
    std::string summary;
    for (const auto& reward : rewards) {
        std::string entry;
        // A resource is named by its type, which already identifies it; an item kind covers many
        // things, so its InternalId is used instead.
        if (isOneOf(reward.Type, resources))
            entry = *reward.Type;
        else if (isOneOf(reward.Type, items))
            entry = reward.InternalId.value_or("");
        else
            continue;
        // Checked only after skipped rewards have left the loop turn, so they never leave a stray
        // comma behind.
        if (!summary.empty())
            summary += ',';
        summary += entry + "-" + IntegerText(reward.Quantity);
    }
    return summary;
}

CompleteQuestEvent::CompleteQuestEvent(std::string argumentType, std::string argumentValue,
    std::optional<std::string> screenName, std::optional<std::string> subGame, std::optional<Payload> payload)
    : QuestEvent(std::move(argumentType), std::move(argumentValue))
{
    Event.Name = E::CompleteQuestString;
    Event.ScreenName = std::move(screenName);
    if (subGame)
        Event.Subgame = std::move(subGame);
    // Replaces the payload as a whole; the event for new quests instead copies entries one by one
    // and may add a reward summary.
    Event.Payload = std::move(payload);
}

NewItemEvent::NewItemEvent(std::string itemId, std::string discoveryLevel)
{
    Event.Name = E::NewItemEventName;
    Event.ScreenName = orvani::ScreenNames::Game;
    Event.ArgumentType = E::ItemId;
    Event.ArgumentValue = std::move(itemId);
    // The discovery level goes in the details entry, because the argument value already holds the
    // item id.
    AddPayload(E::PayloadDetailsValue, std::move(discoveryLevel));
}

NewStickerEvent::NewStickerEvent(std::string itemId)
{
    Event.Name = E::NewStickerEventName;
    Event.ScreenName = E::AlbumScreen;
    Event.ArgumentType = E::ItemId;
    Event.ArgumentValue = std::move(itemId);
}

ItemStackMoveEvent::ItemStackMoveEvent(std::string itemId, std::int32_t balance)
{
    Event.Name = E::ItemStackMoveEventName;
    Event.ScreenName = orvani::ScreenNames::Game;
    Event.ArgumentType = E::ItemId;
    Event.ArgumentValue = std::move(itemId);
    // The balance and its type are added as a pair, the type marking this number as an item stack
    // count and not gems as in the store event.
    AddPayload(E::PayloadBalanceValue, IntegerText(balance));
    AddPayload(E::PayloadBalanceTypeValue, E::ItemStackFunnel);
}

LevelUpEvent::LevelUpEvent(std::string level, float nextLevelProgress)
{
    Event.Name = E::LevelUpEventName;
    Event.ScreenName = E::UserViewScreen;
    Event.ArgumentType = E::PayloadLevelValue;
    Event.ArgumentValue = std::move(level);
    // The player XP entry carries the progress value passed in, formatted by TwoDecimals, while
    // the level itself is the argument value.
    AddPayload(E::PayloadPlayerXp, TwoDecimals(nextLevelProgress));
}

// The unlock type serves directly as the event name; the grid and item unlocks pass fixed names
// and fill in the other fields themselves.
UnlockEvent::UnlockEvent(std::string unlockType)
{
    Event.Name = std::move(unlockType);
}

// Sets its name in the body and takes the screen from the caller, unlike the grid and item
// unlocks, which fix the game screen. Type, subtype and subtype id together tell which quest task
// led to the unlock.
UnlockExpertEvent::UnlockExpertEvent(std::optional<std::string> screenName, std::string expertId, std::string taskId)
{
    Event.Name = E::UnlockExpertEventName;
    Event.ScreenName = std::move(screenName);
    Event.ArgumentType = E::ItemId;
    Event.ArgumentValue = std::move(expertId);
    AddPayload(E::PayloadTypeValue, E::QuestTransactionType);
    AddPayload(E::PayloadSubtypeValue, E::PayloadTaskValue);
    AddPayload(E::PayloadSubtypeIdValue, std::move(taskId));
}

// Has no argument type or value; the number of cells is reported as text in the details entry.
UnlockGridEvent::UnlockGridEvent(std::int32_t gridCellsCount)
    : UnlockEvent(E::UnlockGridEventName)
{
    Event.ScreenName = orvani::ScreenNames::Game;
    AddPayload(E::PayloadTypeValue, std::string());
    AddPayload(E::PayloadDetailsValue, IntegerText(gridCellsCount));
}

UnlockItemEvent::UnlockItemEvent(std::string itemId, std::string unlockMethod)
    : UnlockEvent(E::UnlockItemEventName)
{
    Event.ScreenName = orvani::ScreenNames::Game;
    Event.ArgumentType = E::ItemId;
    Event.ArgumentValue = std::move(itemId);
    AddPayload(E::PayloadTypeValue, std::move(unlockMethod));
}

// Sets the name alone, so a caller that needs a screen, argument or payload has to fill them in
// afterwards.
UserAcquisitionEvent::UserAcquisitionEvent(std::string eventName)
{
    Event.Name = std::move(eventName);
}

BasePushNotificationEvent::BasePushNotificationEvent(std::string name, bool client, std::string templateId)
{
    Event.Name = std::move(name);
    Event.ScreenName = orvani::ScreenNames::Notification;
    Event.ArgumentType = E::NotificationArgumentType;
    // The flag tells where the notification came from: true reports the client value, false the
    // server value. The template id is added for both.
    Event.ArgumentValue = client ? E::NotificationClientValue : E::NotificationServerValue;
    AddPayload(E::NotificationPayloadTemplateId, std::move(templateId));
}

// Shares every field with the received event except the name, so a change to the common fields
// belongs in the base constructor.
PushNotificationOpenEvent::PushNotificationOpenEvent(bool client, std::string templateId)
    : BasePushNotificationEvent(E::PushNotificationOpen, client, std::move(templateId))
{ }

PushNotificationReceivedEvent::PushNotificationReceivedEvent(bool client, std::string templateId)
    : BasePushNotificationEvent(E::PushNotificationReceived, client, std::move(templateId))
{ }

// Sets only the name and payload; the rewarded ad events below differ in the name they pass, and
// an absent payload stays absent.
AdRewardedEvent::AdRewardedEvent(std::string name, std::optional<Payload> payload)
{
    Event.Name = std::move(name);
    Event.Payload = std::move(payload);
}

AdLimitCheckRewardedEvent::AdLimitCheckRewardedEvent(std::optional<Payload> payload)
    : AdRewardedEvent(E::AdLimitCheckRewardedEventName, std::move(payload))
{ }

AdOfferRewardedEvent::AdOfferRewardedEvent(std::optional<Payload> payload)
    : AdRewardedEvent(E::AdOfferRewarded, std::move(payload))
{ }

AdReadyCheckRewardedEvent::AdReadyCheckRewardedEvent(std::optional<Payload> payload)
    : AdRewardedEvent(E::AdReadyCheckRewardedEventName, std::move(payload))
{ }

AdReceivedRewardedEvent::AdReceivedRewardedEvent(std::optional<Payload> payload)
    : AdRewardedEvent(E::AdReceivedRewarded, std::move(payload))
{ }

// The outcome is expressed by the event name alone: success picks the success name, failure the
// failed one. The payload is passed on unchanged in both cases, so it does not gain a result entry
// here.
AdReadyCheckResultRewardedEvent::AdReadyCheckResultRewardedEvent(bool success, std::optional<Payload> payload)
    : AdRewardedEvent(
        success ? E::AdReadyCheckSuccessRewardedEventName : E::AdReadyCheckFailedRewardedEventName, std::move(payload))
{ }

} // namespace lumvale
