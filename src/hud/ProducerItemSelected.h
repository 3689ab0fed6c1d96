#pragma once

#include "hud/BaseItemSelected.h"

namespace lumvale {

// A producer: its recharge can be skipped for currency; it sells only while it is not recharging.
class ProducerItemSelected final : public BaseItemSelected {
public:
    static constexpr const char* SkipCooldownButtonKey = "SkipCooldown";
    static constexpr const char* SkipTitle = "SKIP";

    void Initialize(QuickInfoPanel& panel, Cell cell, const Settings& settings);
    void OnClickSkip();
    // The skip button joins the sell button's hint.
    void Hint(const HintData& data) override;
    void StopHint(const HintData& data) override;

protected:
    void DeInit() override;
    bool SellButtonCanBeShown() const override;
    void Refresh(float deltaTime) override;

private:
    void UpdateSkipButton();

    QuickInfoPanelButton* skipButton_ = nullptr;
    engine::Subscription activeCharging_;
    engine::Subscription passiveCharging_;
    bool started_ = false;
    float infoTimer_ = 0;
    float skipTimer_ = 0;
};

} // namespace lumvale
