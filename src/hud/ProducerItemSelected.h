#pragma once

#include "hud/BaseItemSelected.h"

namespace lumvale {

// A producer: its recharge can be skipped for currency or, when the advert rules allow it, for a
// rewarded video; it sells only while it is not recharging.
class ProducerItemSelected final : public BaseItemSelected {
public:
    static constexpr const char* SkipCooldownButtonKey = "SkipCooldown";
    static constexpr const char* RewardedVideoButtonKey = "ProducerRewardedVideo";
    static constexpr const char* SkipTitle = "SKIP";

    void Initialize(QuickInfoPanel& panel, Cell cell, const Settings& settings);
    void OnClickSkip();
    // The skip button joins the sell button's hint.
    void Hint(const HintData& data) override;
    void StopHint(const HintData& data) override;
    void OnClickRewardedVideo();

protected:
    void DeInit() override;
    bool SellButtonCanBeShown() const override;
    void Refresh(float deltaTime) override;

private:
    static void OnRewardedVideoEnded(const VideoEnd& end, bool rewarded);
    void UpdateSkipButton();

    QuickInfoPanelButton* skipButton_ = nullptr;
    QuickInfoPanelButton* rewardedVideoButton_ = nullptr;
    engine::Subscription activeCharging_;
    engine::Subscription passiveCharging_;
    int determinerState_ = 0;
    bool started_ = false;
    float infoTimer_ = 0;
    float skipTimer_ = 0;
};

} // namespace lumvale
