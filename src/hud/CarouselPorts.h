#pragma once

#include "hud/CarouselOrderPresenter.h"
#include "hud/CarouselOrderRewardSequence.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/VectorMath.h"
#include "progression/OrderCompletionServices.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace lumvale {

class CarouselOrderCharacterPresenter;
class CarouselPresenter;
class IInterstitialWait;
class INavigation;
class OrderTask;

// The scene's way to the carousel of the game screen, which comes and goes with the screen: the
// ribbon sockets delivered items fly to, and per task the card its reward burst starts from.
class CarouselPorts final : public engine::Component, public IOrderRibbonSockets {
public:
    void Attach(CarouselPresenter& carousel);
    // The reward sequences of the tasks the carousel completes.
    IOrderRewardSequenceFactory& Sequences() { return sequences_; }
    // The carousel's order groups, made for the scene whichever game screen shows them.
    CarouselOrderPresenter::Factory& OrderPresenters() { return orderPresenters_; }

    std::optional<engine::Vector3> RibbonSocketPosition(const Order& order, const std::string& itemId) const override;

    void RecordCard(const OrderTask& task, CarouselOrderCharacterPresenter& card);
    // Takes the card's point now, for a burst that may start after the card is gone.
    void RecordPull(const OrderTask& task);
    // The card's reward container, or the point recorded at the pull once the card is gone.
    std::optional<engine::Vector3> RewardStartPoint(const OrderTask& task) const;
    void Forget(const OrderTask& task) { cards_.erase(&task); }

    // The scene's navigation, through which a story task's reward screen opens.
    void SetNavigation(INavigation& navigation) { navigation_ = &navigation; }
    INavigation* Navigation() const { return navigation_; }
    // Until one is set, endings run at once.
    void SetInterstitialWait(IInterstitialWait& wait) { interstitialWait_ = &wait; }
    // Runs a sequence's ending once the interstitial being shown is over; the scene's unload
    // cancels the wait with this component, and the ending never runs.
    void AwaitInterstitial(std::function<void()> ending);

private:
    struct Card {
        engine::Handle<CarouselOrderCharacterPresenter> card;
        std::optional<engine::Vector3> pulledAt;
    };
    CarouselOrderRewardSequence::Factory sequences_ { *this };
    CarouselOrderPresenter::Factory orderPresenters_;
    engine::Handle<CarouselPresenter> carousel_;
    std::map<const OrderTask*, Card> cards_;
    INavigation* navigation_ = nullptr;
    IInterstitialWait* interstitialWait_ = nullptr;
    engine::TaskScope waits_;
};

} // namespace lumvale
