#pragma once

#include "hud/IHintable.h"
#include "hud/UIResourcePresenter.h"

#include <cstdint>

namespace engine {
class Animator;
} // namespace engine

namespace lumvale {

class ProgressBar;

// The level counter: experience on the label, the level beside it and the level's progress on a
// bar that fills in steps as experience lands. Its animator's "CanLevelUp" lights a full bar.
class UIResourcePresenterReputation : public UIResourcePresenter, public IHintable {
public:
    static constexpr const char* HintTrigger = "Hint";
    static constexpr const char* CanLevelUpParameter = "CanLevelUp";

    OrvaniValueLabel* currentLevelLabel = nullptr;
    ProgressBar* reputationBar = nullptr;
    engine::Animator* animator = nullptr;

    void InitializeAsReputation(
        ItemCollectionConfig& itemCollection, ResourceController& resourceController, PlayerModel& playerModel);
    void SetProgressBarValue(float progress);
    void OnLevelUpdated();

    void OnResourceUpdatedInstant(ResourceType type, std::int32_t value) override;
    void OnResourceUpdated(std::int32_t newValue, std::int32_t oldValue) override;
    void OnRewardSingleItemFlightComplete(const Reward& sender, const Reward::FlyingItemData& data) override;

    void Hint(const HintData& data) override;
    void StopHint(const HintData&) override { }

protected:
    void OnEnable() override;

private:
    float oldReputationBarValue_ = 0;
    float newReputationBarValue_ = 0;
    engine::Subscription reputationUpdated_;
    engine::Subscription levelUpdated_;
};

} // namespace lumvale
