#include "hud/BubbleItemSelected.h"

#include "board/BoardLogic.h"
#include "board/Item.h"
#include "hud/QuickInfoPanel.h"
#include "hud/QuickInfoPanelButton.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialObject.h"
#include "platform/scene/GameObject.h"
#include "screenkit/OrvaniButton.h"

namespace lumvale {

void BubbleItemSelected::Initialize(QuickInfoPanel& panel, Cell cell, const Settings& settings)
{
    Init(panel, cell, settings);
    // Rewarded videos are off: freeing for currency is the only way offered.
    if ((unlockButton_ = panel.RegisterButton(UnlockButtonKey))) {
        unlockButton_->GetButton().onClick.AddListener([this] { OnClickUnlock(); });
        auto& object = unlockButton_->GetButton().GetGameObject();
        object.AddComponent<TutorialClickable>().Init(TutorialButtons::UnbubbleButton);
        object.AddComponent<TutorialPointable>().Init(TutorialButtons::UnbubbleButton);
        OpenNextFrame(*unlockButton_, true);
    }
    RefreshLabels();
}

void BubbleItemSelected::RefreshLabels()
{
    panel_->SetInfoText(GetInfoText());
    if (!unlockButton_)
        return;
    unlockButton_->SetTitle(UnlockTitle);
    const auto cost = item_->UnBubbleCost();
    unlockButton_->SetPrice(cost.Currency, cost.Amount);
}

void BubbleItemSelected::Refresh(float deltaTime)
{
    timer_ += deltaTime;
    if (timer_ < RefreshTimeSecs)
        return;
    timer_ = 0;
    if (!pauseUpdatingInfoPanel_)
        RefreshLabels();
    // Popped or freed elsewhere: the panel goes back to its default.
    if (!item_->IsBubble() || panel_->Board().GetBoard().Item(currentPos_) != item_)
        Complete();
}

void BubbleItemSelected::OnClickUnlock()
{
    UnbubbleSkipClicked.Invoke();
    if (!item_->TryUnBubble())
        return;
    unlockButton_->GetButton().onClick.RemoveAllListeners();
    panel_->Board().ApplyResult();
    SaveToCloud();
    Complete();
    ItemUnbubbled.Invoke();
}

void BubbleItemSelected::DeInit()
{
    panel_->UnregisterButton(UnlockButtonKey);
    unlockButton_ = nullptr;
    BaseItemSelected::DeInit();
}

} // namespace lumvale
