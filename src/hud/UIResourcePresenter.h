#pragma once

#include "board/Collectable.h"
#include "board/PlayerModel.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"
#include "progression/Reward.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {
class Animation;
class AnimationClip;
class Transform;
} // namespace engine

namespace lumvale {

class ItemCollectionConfig;
class OrvaniButton;
class OrvaniValueLabel;
class ResourceController;
class SoundEffectPlayer;

// One counter of the top bar. Spends and changes no flight will show appear at once; gains count up
// in steps as their flying copies land on targetPosition.
class UIResourcePresenter : public engine::Component {
public:
    OrvaniValueLabel* valueLabel = nullptr;
    SoundEffectPlayer* valueChangedSoundEffect = nullptr;
    OrvaniButton* button = nullptr;
    engine::Animation* buttonAnimation = nullptr;
    std::shared_ptr<engine::AnimationClip> increaseAnimation;
    std::shared_ptr<engine::AnimationClip> outOfCurrencyAnimation;
    engine::Transform* targetPosition = nullptr;

    virtual void InitializeAsResource(PlayerModel::Resource& resource, ResourceType type,
        ItemCollectionConfig& itemCollection, ResourceController& resourceController, PlayerModel& playerModel);
    void Initialize(
        ItemCollectionConfig& itemCollection, ResourceController& resourceController, PlayerModel& playerModel);

    virtual void OnResourceUpdatedInstant(ResourceType type, std::int32_t value);
    virtual void OnResourceUpdated(std::int32_t newValue, std::int32_t oldValue);
    virtual void OnRewardSingleItemFlightComplete(const Reward& sender, const Reward::FlyingItemData& data);

    void SetLabelValue(std::int32_t value);
    void SetInteractable(bool value);
    void PlayOutOfCurrencyAnimation();

    ResourceType Type() const { return resourceType_; }
    std::int32_t OldValue() const { return oldValue_; }
    std::int32_t NewValue() const { return newValue_; }
    std::int32_t FlyingItemIndex() const { return flyingItemIndex_; }

protected:
    void LateUpdate() override;
    // The value shown while i of n copies of the latest change have landed, between two values.
    static double StepValue(double from, double to, std::int32_t index, std::int32_t count);
    // The copy is of this counter's resource.
    bool IsOwnFlight(const Reward::FlyingItemData& data) const;
    void RegisterTarget();

    PlayerModel* playerModel_ = nullptr;
    ResourceController* resourceController_ = nullptr;
    ItemCollectionConfig* itemCollection_ = nullptr;
    PlayerModel::Resource* resource_ = nullptr;
    ResourceType resourceType_ = ResourceType::Coins;
    std::int32_t flyingItemIndex_ = 0;
    std::int32_t oldValue_ = 0;
    std::int32_t newValue_ = 0;

private:
    std::optional<engine::Vector3> registeredTarget_;
    engine::Subscription resourceUpdated_;
    engine::Subscription instantChange_;
    engine::Subscription flightComplete_;
};

} // namespace lumvale
