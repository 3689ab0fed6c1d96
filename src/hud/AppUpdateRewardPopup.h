#pragma once

#include "platform/core/Task.h"
#include "progression/RewardConfig.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Label;
}

namespace lumvale {

struct AppUpdateRewardPopupIntent {
    // Promised by the soft-update offer of the previous version.
    std::vector<RewardConfig> Rewards;
};

// Thanks the player for updating and pays the rewards the soft-update offer promised.
class AppUpdateRewardPopup : public UIScreen<AppUpdateRewardPopupIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    engine::Label* rewardsLabel = nullptr;
    // Pays the rewards; wired by the composition.
    std::function<void(const std::vector<RewardConfig>&)> claimRewards;

    // Completes once the rewards were claimed and the popup closed.
    engine::Task<bool> Execute() const { return CloseTask(); }
    void Claim();

protected:
    void OnScreenLoading() override;

private:
    bool claimed_ = false;
};

} // namespace lumvale
