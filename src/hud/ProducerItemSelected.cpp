/*
 * Runs the panel's actions for a selected producer. Initialize registers a paid skip button and a
 * rewarded video button, and UpdateSkipButton decides which of them is open. Charging events, a
 * once-a-second refresh and the outcome of a click or video all lead back to that decision, so it
 * reads the item's state afresh each time. DeInit returns both buttons to the panel.
 */
#include "hud/ProducerItemSelected.h"

#include "board/BoardLogic.h"
#include "board/Item.h"
#include "board/ItemActiveProducerAbility.h"
#include "board/ItemPassiveProducerAbility.h"
#include "hud/IItemRewardedVideos.h"
#include "hud/QuickInfoPanel.h"
#include "hud/QuickInfoPanelButton.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialObject.h"
#include "screenkit/OrvaniButton.h"
#include "shell/GameSave.h"

namespace lumvale {

void ProducerItemSelected::Initialize(QuickInfoPanel& panel, Cell cell, const Settings& settings)
{
    Init(panel, cell, settings);
    // Serves both abilities. The flag is ignored because the updates ask the item itself, which
    // may carry an active and a passive producer at once.
    const auto changed = [this](bool) {
        UpdateSkipButton();
        UpdateSellButton();
    };
    if (auto* active = item_ ? dynamic_cast<ItemActiveProducerAbility*>(item_->ActiveProducer) : nullptr)
        activeCharging_ = active->Rechargeable().ChargingChanged.Subscribe(changed);
    if (auto* passive = item_ ? dynamic_cast<ItemPassiveProducerAbility*>(item_->PassiveProducer) : nullptr)
        passiveCharging_ = passive->Rechargeable().ChargingChanged.Subscribe(changed);
    // Registration gives null when the key is already taken, so later uses of either button check
    // the pointer first.
    if ((rewardedVideoButton_ = panel.RegisterButton(RewardedVideoButtonKey))) {
        rewardedVideoButton_->SetTitle(SkipTitle);
        rewardedVideoButton_->SetText(RewardedVideoText);
        rewardedVideoButton_->GetButton().onClick.AddListener([this] { OnClickRewardedVideo(); });
    }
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
    // Pausing also freezes both timers, so the refresh resumes from where it stood.
    if (pauseUpdatingInfoPanel_)
        return;
    infoTimer_ += deltaTime;
    skipTimer_ += deltaTime;
    // Subtracting 1 instead of zeroing keeps the remainder: 1.3 becomes 0.3. After a long frame,
    // 2.5 becomes 1.5 and the next unpaused call refreshes again.
    if (infoTimer_ >= 1) {
        infoTimer_ -= 1;
        RefreshTexts();
    }
    if (skipTimer_ >= 1) {
        skipTimer_ -= 1;
        UpdateSkipButton();
    }
}

// Keeps at most one of the two buttons open: both close when the item is not charging, otherwise
// the video button wins whenever a video can be shown. The price is set again on each pass, so it
// follows the current skip cost.
void ProducerItemSelected::UpdateSkipButton()
{
    if (!item_->IsCharging()) {
        if (skipButton_)
            skipButton_->Close();
        if (rewardedVideoButton_)
            rewardedVideoButton_->Close();
        return;
    }
    showingRewardedVideoButton_ = panel_->Videos().CanShowProducerVideo(item_, determinerState_);
    auto* shown = showingRewardedVideoButton_ ? rewardedVideoButton_ : skipButton_;
    auto* hidden = showingRewardedVideoButton_ ? skipButton_ : rewardedVideoButton_;
    if (hidden)
        hidden->Close();
    if (!shown)
        return;
    shown->Open(true);
    if (shown == skipButton_) {
        const auto cost = item_->ChargeSkipCost();
        skipButton_->SetPrice(cost.Type, cost.Amount);
    }
}

void ProducerItemSelected::OnClickSkip()
{
    // A refused skip leaves the board, the save and the buttons as they were. After a successful
    // one the result is applied to the board before the save is made.
    if (!item_->TrySkipCharge())
        return;
    panel_->Board().ApplyResult();
    SaveToCloud();
    UpdateSkipButton();
    UpdateSellButton();
}

void ProducerItemSelected::Hint(const HintData& data)
{
    BaseItemSelected::Hint(data);
    if (skipButton_)
        skipButton_->Hint();
}

void ProducerItemSelected::StopHint(const HintData& data)
{
    BaseItemSelected::StopHint(data);
    if (skipButton_)
        skipButton_->StopHint();
}

void ProducerItemSelected::OnClickRewardedVideo()
{
    ShowRewardedVideo("producer_skip", &ProducerItemSelected::OnRewardedVideoEnded);
}

// Static because the selection may have changed while the video ran: it works on the item, board
// and save carried by the end data, and touches a selection logic only if one is still there.
void ProducerItemSelected::OnRewardedVideoEnded(const VideoEnd& end, bool rewarded)
{
    if (!rewarded) {
        // The producer does not lose the time the advert took.
        if (auto* active = dynamic_cast<ItemActiveProducerAbility*>(end.item->ActiveProducer)) {
            // Both timestamps move by the same amount, so the gap between them is kept: 100 and
            // 160 with 30 elapsed become 130 and 190.
            auto& charge = active->Rechargeable();
            charge.SetTimestamp(charge.Timestamp() + end.elapsed);
            charge.SetResetTimestamp(charge.ResetTimestamp() + end.elapsed);
        }
        if (auto* passive = dynamic_cast<ItemPassiveProducerAbility*>(end.item->PassiveProducer)) {
            auto& charge = passive->Rechargeable();
            charge.SetTimestamp(charge.Timestamp() + end.elapsed);
        }
    } else if (end.item->TrySkipChargeForRewardedVideo()) {
        // Reached only when the skip went through, so a watched video whose charge could not be
        // skipped is not reported here and changes nothing on the board.
        end.videos.OnRewardedVideoWatched("producer_cooldown", "producer_skip");
        end.board.ApplyResult();
        if (end.save)
            end.save->SaveToCloud();
    }
    // The cast is unchecked and relies on this handler being handed over only by this class.
    if (auto* logic = static_cast<ProducerItemSelected*>(end.Logic())) {
        logic->UpdateSkipButton();
        logic->UpdateSellButton();
    }
}

void ProducerItemSelected::DeInit()
{
    // The charging handlers capture this object and use the buttons, so they go first.
    // Unregistering destroys the buttons, hence the pointers are cleared before the base class
    // finishes.
    activeCharging_.Reset();
    passiveCharging_.Reset();
    panel_->UnregisterButton(SkipCooldownButtonKey);
    panel_->UnregisterButton(RewardedVideoButtonKey);
    skipButton_ = rewardedVideoButton_ = nullptr;
    BaseItemSelected::DeInit();
}

} // namespace lumvale
