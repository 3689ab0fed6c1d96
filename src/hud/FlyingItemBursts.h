#pragma once

#include "hud/FlyingItemBurstPresenter.h"
#include "hud/FlyingItemPresenter.h"
#include "platform/scene/Component.h"
#include "progression/RewardFlight.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumvale {

class ItemCollectionConfig;

// The pools of flying items, their trails and bursts, and the burst factory over them. Each pool
// starts with its designer size and grows when it runs dry.
class FlyingItemBursts final : public engine::Component, public IFlyingItemBurstFactory {
public:
    void Initialize(const ItemCollectionConfig& itemCollection, std::function<FlyingItemPresenter&()> makeItem,
        std::function<FlyingItemEffectPresenter&()> makeEffect, std::size_t itemPoolSize, std::size_t effectPoolSize,
        std::size_t burstPoolSize);

    std::shared_ptr<IFlyingItemBurst> Create(const std::string& visualItemId, std::int32_t itemCount) override;
    std::shared_ptr<FlyingItemBurstPresenter> CreateBurst(const std::string& visualItemId, std::int32_t itemCount);
    FlyingItemPresenter& CreateFlyingItem(const std::string& visualItemId);

    void Return(FlyingItemBurstPresenter& burst);
    // Moves every burst that is launching by the frame time; Update does it each frame.
    void Advance(float deltaSeconds);

    std::size_t IdleBurstCount() const { return idleBursts_.size(); }
    FlyingItemPresenter::Pool& ItemPool() { return *itemPool_; }
    FlyingItemEffectPresenter::Pool& EffectPool() { return *effectPool_; }

protected:
    void Update() override;

private:
    std::shared_ptr<engine::Sprite> SpriteOf(const std::string& visualItemId) const;
    std::shared_ptr<FlyingItemBurstPresenter> MakeBurst();

    const ItemCollectionConfig* itemCollection_ = nullptr;
    std::optional<FlyingItemPresenter::Pool> itemPool_;
    std::optional<FlyingItemEffectPresenter::Pool> effectPool_;
    std::vector<std::shared_ptr<FlyingItemBurstPresenter>> idleBursts_;
    std::vector<std::shared_ptr<FlyingItemBurstPresenter>> activeBursts_;
    std::vector<std::shared_ptr<FlyingItemBurstPresenter>> scratch_;
};

} // namespace lumvale
