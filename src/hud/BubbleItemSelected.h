#pragma once

#include "hud/BaseItemSelected.h"

namespace lumvale {

// A bubbled item: it can be freed for currency or, when the advert rules allow it, for a rewarded
// video, until its bubble pops.
class BubbleItemSelected final : public BaseItemSelected {
public:
    static constexpr const char* UnlockTitle = "UNLOCK";
    static constexpr const char* UnlockButtonKey = "BubbleUnlock";
    static constexpr const char* RewardedVideoButtonKey = "BubbleRewardedVideo";
    static constexpr float RefreshTimeSecs = 1.0f;

    engine::Event<> UnbubbleSkipClicked;
    engine::Event<> ItemUnbubbled;

    void Initialize(QuickInfoPanel& panel, Cell cell, const Settings& settings);
    void OnClickUnlock();
    void OnClickRewardedVideo();

protected:
    void DeInit() override;
    void Refresh(float deltaTime) override;

private:
    static void OnRewardedVideoEnded(const VideoEnd& end, bool rewarded);
    void RefreshLabels();

    QuickInfoPanelButton* unlockButton_ = nullptr;
    QuickInfoPanelButton* rewardedVideoButton_ = nullptr;
    float timer_ = 0;
};

} // namespace lumvale
