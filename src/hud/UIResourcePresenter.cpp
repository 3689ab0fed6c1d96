/*
 * Keeps a counter's label in step with a resource while its rewards are still flying. Instant
 * changes and losses go to the label directly; a gain only records the old and new values, and
 * each landing copy of the same resource then moves the label one step. Initialize subscribes to
 * these events and seeds the label, and LateUpdate keeps the landing position registered with the
 * item collection.
 */
#include "hud/UIResourcePresenter.h"

#include "board/ResourceController.h"
#include "hud/AnimationExtensions.h"
#include "hud/ItemCollectionConfig.h"
#include "platform/anim/Animation.h"
#include "platform/scene/Transform.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/OrvaniValueLabel.h"
#include "screenkit/SoundEffectPlayer.h"

namespace lumvale {

void UIResourcePresenter::InitializeAsResource(PlayerModel::Resource& resource, ResourceType type,
    ItemCollectionConfig& itemCollection, ResourceController& resourceController, PlayerModel& playerModel)
{
    // The resource and type are set before Initialize, which reads both for the first value and
    // registers the landing position under this type.
    resource_ = &resource;
    resourceType_ = type;
    resourceUpdated_ = resource.Updated.Subscribe(
        [this](std::int32_t newValue, std::int32_t oldValue) { OnResourceUpdated(newValue, oldValue); });
    if (valueLabel)
        valueLabel->SetValue(resource.Value(), false);
    Initialize(itemCollection, resourceController, playerModel);
}

void UIResourcePresenter::Initialize(
    ItemCollectionConfig& itemCollection, ResourceController& resourceController, PlayerModel& playerModel)
{
    playerModel_ = &playerModel;
    resourceController_ = &resourceController;
    itemCollection_ = &itemCollection;
    RegisterTarget();
    instantChange_ = resourceController.OnInstantChange.Subscribe(
        [this](ResourceType type, std::int32_t value) { OnResourceUpdatedInstant(type, value); });
    flightComplete_ = Reward::SingleItemReachedDestination().Subscribe(
        [this](const Reward& sender, const Reward::FlyingItemData& data) {
            OnRewardSingleItemFlightComplete(sender, data);
        });
    // Passes the counter's own type, so the filter lets it through and the label starts at the
    // current value. A counter without a resource shows the reputation instead.
    OnResourceUpdatedInstant(resourceType_, resource_ ? resource_->Value() : playerModel.Reputation());
}

void UIResourcePresenter::OnResourceUpdatedInstant(ResourceType type, std::int32_t value)
{
    if (type != resourceType_)
        return;
    oldValue_ = newValue_;
    newValue_ = value;
    SetLabelValue(value);
}

void UIResourcePresenter::OnResourceUpdated(std::int32_t newValue, std::int32_t oldValue)
{
    // Already shown by the instant change that came before it.
    if (newValue == newValue_)
        return;
    // A new change restarts the count of landed copies, which StepValue takes as its index.
    flyingItemIndex_ = 0;
    oldValue_ = oldValue;
    newValue_ = newValue;
    if (newValue < oldValue)
        SetLabelValue(newValue);
}

bool UIResourcePresenter::IsOwnFlight(const Reward::FlyingItemData& data) const
{
    // The cast gives null for flights that carry no collectable, so those are ignored like flights
    // of another resource.
    const auto* resource = dynamic_cast<const Reward::FlyingCollectableItemData*>(&data);
    return resource && resource->Collectable.Type == resourceType_;
}

double UIResourcePresenter::StepValue(double from, double to, std::int32_t index, std::int32_t count)
{
    // The last copy lands exactly on the target, whatever rounding came before. This also covers
    // further copies and a count of zero, which would otherwise be divided by.
    if (index + 1 >= count)
        return to;
    // Subtracts the share of the copies still in the air. From 100 to 150 with five copies, index
    // 0 gives 150 - 10 * 4 = 110 and index 3 gives 140.
    return to - (to - from) / count * (count - index - 1);
}

void UIResourcePresenter::OnRewardSingleItemFlightComplete(const Reward&, const Reward::FlyingItemData& data)
{
    if (!IsOwnFlight(data))
        return;
    // The cast drops the fraction: from 10 to 20 with three copies the label shows 13, 16 and then
    // 20.
    SetLabelValue(static_cast<std::int32_t>(StepValue(oldValue_, newValue_, flyingItemIndex_, data.FlyingItemCount)));
    ++flyingItemIndex_;
    if (buttonAnimation && increaseAnimation)
        AnimationExtensions::PlayAnimationClip(*buttonAnimation, increaseAnimation);
    if (valueChangedSoundEffect)
        valueChangedSoundEffect->Play();
}

void UIResourcePresenter::SetLabelValue(std::int32_t value)
{
    if (valueLabel)
        valueLabel->SetValue(value, true);
}

void UIResourcePresenter::SetInteractable(bool value)
{
    if (button)
        button->SetInteractable(value);
}

void UIResourcePresenter::PlayOutOfCurrencyAnimation()
{
    if (buttonAnimation && outOfCurrencyAnimation)
        AnimationExtensions::PlayAnimationClip(*buttonAnimation, outOfCurrencyAnimation);
}

void UIResourcePresenter::RegisterTarget()
{
    if (!itemCollection_ || !targetPosition)
        return;
    const auto point = targetPosition->Position();
    // LateUpdate calls this repeatedly, so the position is passed on only when it differs from the
    // last one registered.
    if (registeredTarget_ && registeredTarget_->x == point.x && registeredTarget_->y == point.y
        && registeredTarget_->z == point.z)
        return;
    registeredTarget_ = point;
    itemCollection_->SetResourceItemTopBarPosition(resourceType_, point);
}

void UIResourcePresenter::LateUpdate()
{
    // The bar's layout settles after it is set up and follows the screen's size.
    RegisterTarget();
}

} // namespace lumvale
