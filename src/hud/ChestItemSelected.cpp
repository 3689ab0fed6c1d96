/*
 * Offers a selected chest's unlock button, or its skip button if the lock is already opening. A
 * click on unlock starts the countdown, and the item's UnlockStarted event then swaps the buttons.
 * From there Refresh updates texts and price about once a second, until a successful skip
 * completes the selection or DeInit removes the buttons.
 */
#include "hud/ChestItemSelected.h"

#include "board/BoardLogic.h"
#include "board/Item.h"
#include "board/ItemLockAbility.h"
#include "board/LumvaleTimeExtensions.h"
#include "hud/QuickInfoPanel.h"
#include "hud/QuickInfoPanelButton.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialObject.h"
#include "screenkit/OrvaniButton.h"

namespace lumvale {

void ChestItemSelected::Initialize(QuickInfoPanel& panel, Cell cell, const Settings& settings)
{
    Init(panel, cell, settings);
    // Null when the item's lock is of another type; the chest is then treated as not yet opening.
    lock_ = dynamic_cast<ItemLockAbility*>(item_->Lock);
    if (lock_ && lock_->IsOpening()) {
        ShowSkipButton();
        routineRunning_ = true;
        // An opening chest needs no UnlockStarted subscription, so the rest is skipped.
        return;
    }
    // The assignment inside the condition is intended: without a button from the panel its setup
    // is skipped, but the subscription below is still made.
    if ((unlockChestButton_ = panel.RegisterButton(UnlockChestButtonKey))) {
        unlockChestButton_->SetTitle(UnlockChestButtonTitle);
        const auto seconds = lock_ ? lock_->Config().TimeToCountdown : 0;
        unlockChestButton_->SetText(LumvaleTimeExtensions::ToReadableString(engine::TimeSpan::FromSeconds(seconds), 2));
        unlockChestButton_->GetButton().onClick.AddListener([this] { OnClickUnlockChest(); });
        AddTutorialTarget(unlockChestButton_->GetButton(), TutorialButtons::UnlockChestButton);
        OpenNextFrame(*unlockChestButton_, true);
    }
    unlockStarted_ = item_->UnlockStarted.Subscribe([this] { OnUnlockStarted(); });
}

void ChestItemSelected::ShowSkipButton()
{
    if (!(skipUnlockButton_ = panel_->RegisterButton(SkipUnlockChestButtonKey)))
        return;
    skipUnlockButton_->SetTitle(SkipUnlockChestTitle);
    const auto cost = item_->UnlockSkipCost();
    skipUnlockButton_->SetPrice(cost.Type, cost.Amount);
    skipUnlockButton_->GetButton().onClick.AddListener([this] { OnClickSkipUnlock(); });
    AddTutorialTarget(skipUnlockButton_->GetButton(), TutorialButtons::SpeedUpUnlockButton);
    // The button is set up in any case but opened only while the countdown is running.
    if (lock_ && lock_->IsOpening() && !lock_->IsFinished())
        OpenNextFrame(*skipUnlockButton_, true);
}

// Hangs on the item's event rather than on the click, so the buttons change only once the unlock
// has really begun.
void ChestItemSelected::OnUnlockStarted()
{
    unlockStarted_.Reset();
    panel_->UnregisterButton(UnlockChestButtonKey);
    unlockChestButton_ = nullptr;
    ShowSkipButton();
    routineRunning_ = true;
    // A full second on the timer makes the next Refresh update at once.
    timer_ = 1;
}

void ChestItemSelected::Refresh(float deltaTime)
{
    if (!routineRunning_ || pauseUpdatingInfoPanel_)
        return;
    timer_ += deltaTime;
    if (timer_ < 1)
        return;
    // Keeps the remainder so the rhythm does not drift: 0.9 + 0.25 = 1.15 refreshes and leaves
    // 0.15. After a long frame, 2.5 refreshes once, and the 1.5 left triggers the next call.
    timer_ -= 1;
    RefreshChest();
}

void ChestItemSelected::RefreshChest()
{
    RefreshTexts();
    if (!skipUnlockButton_)
        return;
    const auto cost = item_->UnlockSkipCost();
    skipUnlockButton_->SetPrice(cost.Type, cost.Amount);
}

void ChestItemSelected::OnClickUnlockChest()
{
    item_->StartUnlock();
}

void ChestItemSelected::OnClickSkipUnlock()
{
    // A refused skip leaves the selection and its buttons as they are.
    if (!item_->SkipUnlock())
        return;
    panel_->Board().ApplyResult();
    SaveToCloud();
    Complete();
}

void ChestItemSelected::DeInit()
{
    unlockStarted_.Reset();
    // Both keys are unregistered, whichever button is present, and the pointers are cleared so
    // that RefreshChest no longer sets a price.
    panel_->UnregisterButton(UnlockChestButtonKey);
    panel_->UnregisterButton(SkipUnlockChestButtonKey);
    unlockChestButton_ = skipUnlockButton_ = nullptr;
    BaseItemSelected::DeInit();
}

} // namespace lumvale
