#include "hud/ProducerItemSelected.h"

#include "board/BoardLogic.h"
#include "board/Item.h"
#include "board/ItemActiveProducerAbility.h"
#include "board/ItemPassiveProducerAbility.h"
#include "hud/QuickInfoPanel.h"
#include "hud/QuickInfoPanelButton.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialObject.h"
#include "screenkit/OrvaniButton.h"

namespace lumvale {

void ProducerItemSelected::Initialize(QuickInfoPanel& panel, Cell cell, const Settings& settings)
{
    Init(panel, cell, settings);
    const auto changed = [this](bool) {
        UpdateSkipButton();
        UpdateSellButton();
    };
    if (auto* active = item_ ? dynamic_cast<ItemActiveProducerAbility*>(item_->ActiveProducer) : nullptr)
        activeCharging_ = active->Rechargeable().ChargingChanged.Subscribe(changed);
    if (auto* passive = item_ ? dynamic_cast<ItemPassiveProducerAbility*>(item_->PassiveProducer) : nullptr)
        passiveCharging_ = passive->Rechargeable().ChargingChanged.Subscribe(changed);
    // Rewarded videos are off: the skip for currency is the only recharge button.
    if ((skipButton_ = panel.RegisterButton(SkipCooldownButtonKey))) {
        skipButton_->SetTitle(SkipTitle);
        skipButton_->GetButton().onClick.AddListener([this] { OnClickSkip(); });
        AddTutorialTarget(skipButton_->GetButton(), TutorialButtons::ProducerSpeedUp);
    }
}

bool ProducerItemSelected::SellButtonCanBeShown() const
{
    return !item_->IsCharging();
}

void ProducerItemSelected::Refresh(float deltaTime)
{
    // Both refreshes act at once, then each time a second has passed.
    if (!started_) {
        started_ = true;
        RefreshTexts();
        UpdateSkipButton();
        return;
    }
    if (pauseUpdatingInfoPanel_)
        return;
    infoTimer_ += deltaTime;
    skipTimer_ += deltaTime;
    if (infoTimer_ >= 1) {
        infoTimer_ -= 1;
        RefreshTexts();
    }
    if (skipTimer_ >= 1) {
        skipTimer_ -= 1;
        UpdateSkipButton();
    }
}

void ProducerItemSelected::UpdateSkipButton()
{
    if (!skipButton_)
        return;
    if (!item_->IsCharging()) {
        skipButton_->Close();
        return;
    }
    skipButton_->Open(true);
    const auto cost = item_->ChargeSkipCost();
    skipButton_->SetPrice(cost.Type, cost.Amount);
}

void ProducerItemSelected::OnClickSkip()
{
    if (!item_->TrySkipCharge())
        return;
    panel_->Board().ApplyResult();
    SaveToCloud();
    UpdateSkipButton();
    UpdateSellButton();
}

void ProducerItemSelected::DeInit()
{
    activeCharging_.Reset();
    passiveCharging_.Reset();
    panel_->UnregisterButton(SkipCooldownButtonKey);
    skipButton_ = nullptr;
    BaseItemSelected::DeInit();
}

} // namespace lumvale
