/*
 * Adds a priced unlock button to the quick info panel for an immovable item; a click unlocks the
 * item, then its neighbours, and saves.
 */
#include "hud/LockedItemSelected.h"

#include "board/BoardLogic.h"
#include "board/Item.h"
#include "hud/QuickInfoPanel.h"
#include "hud/QuickInfoPanelButton.h"
#include "screenkit/OrvaniButton.h"

namespace lumvale {

void LockedItemSelected::Initialize(QuickInfoPanel& panel, Cell cell, const Settings& settings)
{
    Init(panel, cell, settings);
    // Without a button the item stays selected but offers no unlock.
    if (!(unlockImmovableButton_ = panel.RegisterButton(UnlockImmovableButtonKey)))
        return;
    unlockImmovableButton_->SetTitle(UnlockTitle);
    const auto cost = item_->UnlockImmovableCost();
    unlockImmovableButton_->SetPrice(cost.Currency, cost.Amount);
    unlockImmovableButton_->GetButton().onClick.AddListener([this] { OnUnlockImmovableButton(); });
    OpenNextFrame(*unlockImmovableButton_, true);
}

void LockedItemSelected::OnUnlockImmovableButton()
{
    // A refused unlock changes nothing and keeps the button, so the player can click again.
    if (!item_->UnlockImmovable())
        return;
    panel_->Board().UnlockAdjacentSlots(currentPos_);
    panel_->Board().ApplyResult();
    SaveToCloud();
    Complete();
}

void LockedItemSelected::DeInit()
{
    // Removed by key, so this does not depend on the pointer being set.
    panel_->UnregisterButton(UnlockImmovableButtonKey);
    unlockImmovableButton_ = nullptr;
    BaseItemSelected::DeInit();
}

} // namespace lumvale
