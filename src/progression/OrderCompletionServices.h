#pragma once

#include "board/PlayerModel.h"
#include "platform/core/Event.h"
#include "platform/scene/VectorMath.h"
#include "progression/Reward.h"
#include "shell/IFunnelAttributes.h"
#include "shell/ISessionSummary.h"

#include <memory>
#include <optional>
#include <string>

namespace lumvale {

class BoardLogic;
class ILevelTable;
class LocalStoragePrefs;
class Order;
class OrderTask;

// The carousel's reward sequence of one completed task: it waits for the delivered board items
// when asked to, shows the reward and reports back. The order carousel implements it.
class IOrderRewardSequence {
public:
    struct CompletionEventArgs {
        bool IsStoryOrder = false;
    };

    virtual ~IOrderRewardSequence() = default;
    virtual lumvale::Order& Order() const = 0;
    virtual lumvale::OrderTask& OrderTask() const = 0;
    // The task's completion is shown.
    virtual engine::Event<IOrderRewardSequence&, const CompletionEventArgs&>& TaskComplete() = 0;
    // The whole sequence is over.
    virtual engine::Event<IOrderRewardSequence&>& Complete() = 0;
    virtual void Begin() = 0;
};

class IOrderRewardSequenceFactory {
public:
    virtual ~IOrderRewardSequenceFactory() = default;
    virtual std::shared_ptr<IOrderRewardSequence> Create(
        std::shared_ptr<lumvale::Order> order, lumvale::OrderTask& task, bool waitForBoardItems)
        = 0;
};

// Where the order's ribbon takes a delivered item; the order carousel implements it.
class IOrderRibbonSockets {
public:
    virtual ~IOrderRibbonSockets() = default;
    virtual std::optional<engine::Vector3> RibbonSocketPosition(
        const Order& order, const std::string& itemId) const = 0;
};

// The ads manager's interstitials; its placement rules decide whether one shows.
class IInterstitialAds {
public:
    virtual ~IInterstitialAds() = default;
    // True when an interstitial is shown for the placement.
    virtual bool ShowInterstitial(const std::string& placement) = 0;
};

// What completing orders needs beyond the album's own collaborators; the ribbon sockets are
// optional (without them delivered items leave the board without a flight). The next random order
// and the prioritisation checks follow the album's events.
struct OrderCompletionServices {
    BoardLogic& boardLogic;
    IOrderRewardSequenceFactory& rewardSequences;
    IOrderRibbonSockets* ribbonSockets;
    IFunnelAttributes& funnelAttributes;
    PlayerModel::IAnalytics& funnelAnalytics;
    ISessionSummary& sessionSummary;
    LocalStoragePrefs& storagePrefs;
    IInterstitialAds& ads;
    // For the debug operations: the postcard reward and the forced level-ups.
    const Reward::Factory& rewardFactory;
    const ILevelTable& levelTable;
};

} // namespace lumvale
