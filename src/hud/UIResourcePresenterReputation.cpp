/*
 * Keeps the level number, the experience label and the level's progress bar in step with the
 * player model. A normal gain arrives through OnResourceUpdated, which records where the bar
 * stands and where it must end; the bar then moves a step as flying items land. Instant changes,
 * level changes and re-enabling set the bar at once. These paths meet in SetProgressBarValue,
 * which also decides the animator's level-up flag.
 */
#include "hud/UIResourcePresenterReputation.h"

#include "hud/ProgressBar.h"
#include "platform/anim/Animator.h"
#include "screenkit/OrvaniValueLabel.h"

#include <algorithm>

namespace lumvale {

void UIResourcePresenterReputation::InitializeAsReputation(
    ItemCollectionConfig& itemCollection, ResourceController& resourceController, PlayerModel& playerModel)
{
    resourceType_ = ResourceType::Reputation;
    // SetProgressBarValue asks playerModel_ about the last level, so the pointer is set before the
    // first bar value.
    playerModel_ = &playerModel;
    reputationUpdated_ = playerModel.ReputationUpdated.Subscribe(
        [this](std::int32_t newValue, std::int32_t oldValue) { OnResourceUpdated(newValue, oldValue); });
    levelUpdated_ = playerModel.LevelUpdated.Subscribe([this](std::int32_t, std::int32_t) { OnLevelUpdated(); });
    if (valueLabel)
        valueLabel->SetValue(playerModel.Reputation(), false);
    if (currentLevelLabel)
        currentLevelLabel->SetValue(playerModel.Level(), false);
    SetProgressBarValue(playerModel.ReputationProgress());
    Initialize(itemCollection, resourceController, playerModel);
}

// On the last level the bar stays full and the level-up flag stays off whatever the progress; on
// earlier levels 0.99 leaves the flag off and 1.0 sets it.
void UIResourcePresenterReputation::SetProgressBarValue(float progress)
{
    const bool last = playerModel_ && playerModel_->IsLastLevel();
    if (reputationBar)
        reputationBar->SetValue(last ? 1.0f : progress);
    if (animator)
        animator->SetBool(CanLevelUpParameter, !last && progress >= 1.0f);
}

void UIResourcePresenterReputation::OnResourceUpdated(std::int32_t newValue, std::int32_t oldValue)
{
    UIResourcePresenter::OnResourceUpdated(newValue, oldValue);
    // The start is read from the bar, not from the model, so the steps continue from what the
    // player sees even if earlier flights had not finished.
    oldReputationBarValue_ = reputationBar ? reputationBar->GetValue() : 0.0f;
    newReputationBarValue_ = playerModel_ ? playerModel_->ReputationProgress() : 0.0f;
}

void UIResourcePresenterReputation::OnResourceUpdatedInstant(ResourceType type, std::int32_t value)
{
    if (type != ResourceType::Reputation || !playerModel_)
        return;
    // The change reaches the model after this announcement: the model's value would be the old one and
    // its update would then wait for flights that never come.
    oldValue_ = newValue_;
    newValue_ = value;
    SetLabelValue(value);
    SetProgressBarValue(playerModel_->IsLastLevel() ? std::clamp(static_cast<float>(value), 0.0f, 1.0f)
                                                    : playerModel_->ReputationProgressFor(value));
}

void UIResourcePresenterReputation::OnRewardSingleItemFlightComplete(
    const Reward& sender, const Reward::FlyingItemData& data)
{
    if (!IsOwnFlight(data))
        return;
    // Steps between the two ends saved by OnResourceUpdated, using flyingItemIndex_ as it stands
    // before the base handles this landing.
    SetProgressBarValue(static_cast<float>(
        StepValue(oldReputationBarValue_, newReputationBarValue_, flyingItemIndex_, data.FlyingItemCount)));
    UIResourcePresenter::OnRewardSingleItemFlightComplete(sender, data);
}

void UIResourcePresenterReputation::OnLevelUpdated()
{
    if (!playerModel_)
        return;
    if (currentLevelLabel)
        currentLevelLabel->SetValue(playerModel_->Level(), false);
    // Progress is relative to the level, so the bar and its level-up flag are set anew along with
    // the number.
    SetProgressBarValue(playerModel_->ReputationProgress());
}

void UIResourcePresenterReputation::OnEnable()
{
    UIResourcePresenter::OnEnable();
    if (playerModel_)
        SetProgressBarValue(playerModel_->ReputationProgress());
}

void UIResourcePresenterReputation::Hint(const HintData&)
{
    if (animator)
        animator->SetTrigger(HintTrigger);
}

} // namespace lumvale
