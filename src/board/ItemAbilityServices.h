#pragma once

#include "board/Cell.h"
#include "board/Collectable.h"
#include "board/FlightTarget.h"
#include "board/PlayerModel.h"
#include "board/PlayerSave.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/VectorMath.h"
#include "shell/IFunnelAttributes.h"
#include "shell/IGameSave.h"
#include "shell/IItemNotifications.h"
#include "shell/IItemTexts.h"
#include "shell/IProducerCooldowns.h"
#include "shell/ISessionSummary.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lumvale {

using engine::Vector3;

class BoardLogic;
class BubbleSettings;
class RewardContents;

// The screens item actions open; the screen kit, tutorials and the shop implement it.
class IItemScreens {
public:
    // What the shop opens with: the tab of the missing resource (none: the shop's own first tab) and
    // where it was opened from.
    struct ShopIntent {
        std::optional<ResourceType> Resource = ResourceType::Coins;
        std::string ArgumentValue;
        std::string SourceScreen;
        std::string Button;
    };

    virtual ~IItemScreens() = default;
    virtual void OpenShopScreen(const ShopIntent& intent) = 0;
    // The out-of-energy popup, animated.
    virtual void ShowBuyEnergyPopup() = 0;
    // Pushes the tutorial screen for that tutorial, animated.
    virtual void ShowTutorial(TutorialType kind) = 0;
};

// Remote tunables of the abilities and the advert rules.
class IItemRemoteSettings {
public:
    virtual ~IItemRemoteSettings() = default;
    // "active_producer_reset_time": how many cooldowns a partly used tap producer waits.
    virtual float ProducerResetTimeMultiplier() const = 0;
    // The probability of the rewarded-video placement of that type in "ad_remote_config"; none
    // when there is no such placement.
    virtual std::optional<float> RewardedVideoPlacementProbability(std::string_view placement) const = 0;
};

// Analytics events the item actions send.
class IItemAnalytics {
public:
    virtual ~IItemAnalytics() = default;
    // A price paid (or paid by an advert) as a currency transaction.
    virtual void LogCollectable(const Collectable& collectable, const AdditionalAnalyticsEventData& data,
        const std::string& balance, bool spend)
        = 0;
    virtual void LogUserFunnel(const std::string& screenName, const std::string& step, double length,
        const std::map<std::string, std::string>& payload)
        = 0;
    virtual void LogAdditionalUserFunnel(const std::string& screenName, const std::string& argumentType,
        const std::string& argumentValue, const std::map<std::string, std::string>& payload)
        = 0;
    // "purchase" for an immovable item bought free.
    virtual void LogUnlockItem(const std::string& itemId, const std::string& method) = 0;
    // Total play seconds, sent with every funnel step.
    virtual double FunnelTime() const = 0;
};

// The board view as items and commands need it: cell positions and flying items.
class IBoardFlights {
public:
    virtual ~IBoardFlights() = default;
    virtual Vector3 GetSlotPosition(Cell cell) const = 0;
    // Flies the item's picture from `from` to `to`; `arrived` runs once when it lands. False when
    // no flight could start (then `arrived` never runs).
    virtual bool FlyItem(const std::string& itemId, Vector3 from, Vector3 to, std::function<void()> arrived) = 0;
    // The same towards a target that may move while the item flies; a view without moving
    // targets flies to where the target stands now.
    virtual bool FlyItemTo(const std::string& itemId, Vector3 from, FlightTarget to, std::function<void()> arrived)
    {
        return FlyItem(itemId, from, to.Refresh(), std::move(arrived));
    }
    // The flying bursts of a reward, from a point of the board.
    virtual void SpawnRewardFlights(const RewardContents& reward, Vector3 from) = 0;
};

// Everything the item abilities and the item actions are made with. The composition root fills it
// for the scene and points ItemServices::abilities at it. The player model and the board service
// are required; every other member may be null, which leaves out what it serves (no reminder, no
// shop, no log).
struct ItemAbilityServices {
    PlayerModel& playerModel;
    BoardLogic& boardLogic;
    const BubbleSettings* bubbleSettings = nullptr;
    IItemScreens* screens = nullptr;
    IItemNotifications* notifications = nullptr;
    IItemRemoteSettings* remoteSettings = nullptr;
    ISessionSummary* session = nullptr;
    IProducerCooldowns* producerCooldowns = nullptr;
    IItemAnalytics* analytics = nullptr;
    PlayerModel::ILiveOps* liveOps = nullptr;
    IFunnelAttributes* funnel = nullptr;
    IGameSave* gameSave = nullptr;
    IItemTexts* texts = nullptr;
    IBoardFlights* flights = nullptr;
    // Owns the reminder scheduling; destroyed with the scene.
    engine::TaskScope* tasks = nullptr;
    // The process-wide uniform source in [0, 1) of the rewarded-video roll.
    std::function<double()> nextRandom {};
};

} // namespace lumvale
