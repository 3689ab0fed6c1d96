#pragma once

#include "board/FlightTarget.h"
#include "hud/FlyingItemPresenter.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "progression/RewardFlight.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

namespace lumvale {

class FlyingItemBursts;

// Several copies of one icon launched DelayBetweenItems apart towards one target. Every copy is
// launched, even after the target is gone (it lands on the target's last point), so the burst
// always completes once and goes back to its pool.
class FlyingItemBurstPresenter final : public IFlyingItemBurst {
public:
    static constexpr float DelayBetweenItems = 0.1f;

    explicit FlyingItemBurstPresenter(std::function<FlyingItemPresenter&()> flyingItemFactory);

    void OnSpawned(std::shared_ptr<engine::Sprite> sprite, std::int32_t itemCount, FlyingItemBursts& pool);
    void OnDespawned();

    engine::Event<std::int32_t>& SingleItemReachedDestination() override { return *reached_; }
    engine::Event<>& SingleItemFlightComplete() { return *singleComplete_; }
    engine::Event<>& AllItemsFlightComplete() override { return *allComplete_; }
    void Fly(engine::Vector3 from, engine::Vector3 to) override { FlyTo(from, FlightTarget { to, {} }); }
    void FlyTo(engine::Vector3 from, FlightTarget to) override;

    // Launches the copies that are due; the pool's owner calls it every frame.
    void Advance(float deltaSeconds);
    bool IsLaunching() const { return launched_ < itemCount_ && flying_; }

private:
    void Launch(std::int32_t index);
    void OnItemFlightComplete();
    void Complete();

    std::function<FlyingItemPresenter&()> flyingItemFactory_;
    FlyingItemBursts* pool_ = nullptr;
    std::shared_ptr<engine::Sprite> sprite_;
    std::int32_t itemCount_ = 0;
    std::int32_t completedItemCount_ = 0;
    std::int32_t launched_ = 0;
    bool flying_ = false;
    float sinceLaunch_ = 0;
    engine::Vector3 from_;
    FlightTarget target_;
    std::vector<engine::Subscription> subscriptions_;
    std::unique_ptr<engine::Event<std::int32_t>> reached_ = std::make_unique<engine::Event<std::int32_t>>();
    std::unique_ptr<engine::Event<>> singleComplete_ = std::make_unique<engine::Event<>>();
    std::unique_ptr<engine::Event<>> allComplete_ = std::make_unique<engine::Event<>>();
};

} // namespace lumvale
