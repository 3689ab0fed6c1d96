#pragma once

#include "shell/MergeEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// The game's catalogue of general events. Each constructor only fills the record.

// "Game_Event": a funnel-related step with its own argument.
class AdditionalUserFunnelEvent : public MergeEvent {
public:
    AdditionalUserFunnelEvent(std::optional<std::string> screenName, std::optional<std::string> argumentType,
        std::optional<std::string> argumentValue, std::optional<Payload> additionalPayload = std::nullopt);
};

// "User_Funnel": one step of the first-time-user funnel with the play time in whole seconds.
class UserFunnelEvent : public MergeEvent {
public:
    UserFunnelEvent(std::optional<std::string> screenName, std::string argumentValue, std::int64_t length,
        const std::optional<Payload>& additionalPayload = std::nullopt);
};

// "Game_Config_Setup": the configuration set ids in use.
class GameConfigSetupEvent : public MergeEvent {
public:
    GameConfigSetupEvent(std::int32_t sessionNumber, Payload serverConfigs);
};

// "App_Start": start-up time in milliseconds and which calls were still open at a time-out.
class AppStartEvent : public MergeEvent {
public:
    AppStartEvent(std::int64_t realTimeSinceStartup, std::int64_t gameTimeSinceStartup, bool timeout,
        const std::vector<std::string>& apiLeft);
};

// "Settings_Change": one setting changed on the settings screen.
class SettingsChangeEvent : public MergeEvent {
public:
    SettingsChangeEvent(std::string argumentType, std::string newValue, std::string originalValue,
        std::optional<std::string> details = std::nullopt);
};

// "Store_Open". The configuration reference and the design come from the remote configuration
// and the live-ops catalog at the time the event is made.
class StoreOpenEvent : public MergeEvent {
public:
    StoreOpenEvent(std::optional<std::string> screenName, std::int32_t gemBalance, std::int32_t coinsBalance,
        std::int32_t energyBalance, std::int32_t level, const std::string& source, std::optional<std::string> button,
        std::optional<std::string> details, std::int64_t fetchTime);
};

// "Screen_Shown". An empty source stands for the screen the analytics service showed last.
class ScreenShownEvent : public MergeEvent {
public:
    ScreenShownEvent(std::optional<std::string> screenName, std::optional<std::string> argumentType,
        std::optional<std::string> argumentValue, const std::string& sourceScreen,
        const std::optional<std::string>& button = std::nullopt,
        const std::optional<std::string>& details = std::nullopt, std::optional<std::string> type = std::nullopt,
        const std::optional<Payload>& additionalPayload = std::nullopt);
};

// "Screen_Interaction": a button of a popup.
class ScreenInteractionEvent : public MergeEvent {
public:
    ScreenInteractionEvent(std::optional<std::string> screenName, std::string argumentValue,
        std::optional<Payload> additionalPayload = std::nullopt);
};

// A cutscene fast-forwarded ("forward") or skipped ("skip").
class CutsceneInteractionEvent : public ScreenInteractionEvent {
public:
    CutsceneInteractionEvent(std::optional<std::string> screenName, std::string action, std::string cutsceneId);
};

// The base of the order book's events; the subclass names the event.
class QuestEvent : public MergeEvent {
protected:
    QuestEvent(std::string argumentType, std::string argumentValue);
};

// "Quest_New": an order or postcard offered, with a summary of its rewards.
class NewQuestEvent : public QuestEvent {
public:
    // The parts of a reward record the summary reads.
    struct Reward {
        std::optional<std::string> Type;
        std::optional<std::string> InternalId;
        std::int32_t Quantity = 0;
    };

    NewQuestEvent(std::string argumentType, std::string argumentValue, std::optional<std::string> screenName,
        std::optional<std::string> subGame, const std::optional<Payload>& additionalPayload,
        const std::optional<std::vector<Reward>>& rewards);

    // Resources as "type-quantity", items as "internalid-quantity", joined with ","; other kinds
    // are left out.
    static std::string RewardSummary(const std::vector<Reward>& rewards);
};

// "Quest_Complete".
class CompleteQuestEvent : public QuestEvent {
public:
    CompleteQuestEvent(std::string argumentType, std::string argumentValue, std::optional<std::string> screenName,
        std::optional<std::string> subGame, std::optional<Payload> payload);
};

// "New_Item": an item seen for the first time, as a silhouette or in full.
class NewItemEvent : public MergeEvent {
public:
    NewItemEvent(std::string itemId, std::string discoveryLevel);
};

// "New_Sticker".
class NewStickerEvent : public MergeEvent {
public:
    explicit NewStickerEvent(std::string itemId);
};

// "Item_Stack_Move": an item taken from the item stack, with what is left.
class ItemStackMoveEvent : public MergeEvent {
public:
    ItemStackMoveEvent(std::string itemId, std::int32_t balance);
};

// "Level_Up".
class LevelUpEvent : public MergeEvent {
public:
    LevelUpEvent(std::string level, float nextLevelProgress);
};

// A gated feature unlocked: "Unlock_Inventory", "Unlock_Shop", "Unlock_Album".
class UnlockEvent : public MergeEvent {
public:
    explicit UnlockEvent(std::string unlockType);
};

// "Unlock_Expert".
class UnlockExpertEvent : public MergeEvent {
public:
    UnlockExpertEvent(std::optional<std::string> screenName, std::string expertId, std::string taskId);
};

// "Unlock_Grid": board cells opened.
class UnlockGridEvent : public UnlockEvent {
public:
    explicit UnlockGridEvent(std::int32_t gridCellsCount);
};

// "Unlock_Item": an immovable item unlocked, with the way it was unlocked.
class UnlockItemEvent : public UnlockEvent {
public:
    UnlockItemEvent(std::string itemId, std::string unlockMethod);
};

// A user-acquisition milestone ("gem_spend_50", "Postcard_3_complete", ...).
class UserAcquisitionEvent : public MergeEvent {
public:
    explicit UserAcquisitionEvent(std::string eventName);
};

// A notification opened or received; client is true for local notifications.
class BasePushNotificationEvent : public MergeEvent {
protected:
    BasePushNotificationEvent(std::string name, bool client, std::string templateId);
};

class PushNotificationOpenEvent : public BasePushNotificationEvent {
public:
    PushNotificationOpenEvent(bool client, std::string templateId);
};

class PushNotificationReceivedEvent : public BasePushNotificationEvent {
public:
    PushNotificationReceivedEvent(bool client, std::string templateId);
};

// The rewarded-video funnel of the advert rules; each carries the payload it is given.
class AdRewardedEvent : public MergeEvent {
protected:
    AdRewardedEvent(std::string name, std::optional<Payload> payload);
};

class AdLimitCheckRewardedEvent : public AdRewardedEvent {
public:
    explicit AdLimitCheckRewardedEvent(std::optional<Payload> payload);
};

class AdOfferRewardedEvent : public AdRewardedEvent {
public:
    explicit AdOfferRewardedEvent(std::optional<Payload> payload);
};

class AdReadyCheckRewardedEvent : public AdRewardedEvent {
public:
    explicit AdReadyCheckRewardedEvent(std::optional<Payload> payload);
};

class AdReceivedRewardedEvent : public AdRewardedEvent {
public:
    explicit AdReceivedRewardedEvent(std::optional<Payload> payload);
};

class AdReadyCheckResultRewardedEvent : public AdRewardedEvent {
public:
    AdReadyCheckResultRewardedEvent(bool success, std::optional<Payload> payload);
};

} // namespace lumvale
