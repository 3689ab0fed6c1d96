/*
 * Drives the quick info panel while a bubbled item is selected and frees the item for currency or
 * for a rewarded video. Initialize offers one of the two buttons, Refresh renews the labels and
 * ends the selection once the bubble is gone, and the click handlers do the freeing. A video can
 * outlast the selection, so its end is handled in a static function that works from the VideoEnd
 * it is given. DeInit returns the buttons to the panel.
 */
#include "hud/BubbleItemSelected.h"

#include "board/BoardLogic.h"
#include "board/Item.h"
#include "board/ItemBubbleAbility.h"
#include "hud/IItemRewardedVideos.h"
#include "hud/QuickInfoPanel.h"
#include "hud/QuickInfoPanelButton.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialObject.h"
#include "platform/scene/GameObject.h"
#include "screenkit/OrvaniButton.h"
#include "shell/GameSave.h"

namespace lumvale {

// The choice of button is made once, here; Refresh does not revisit it, so a video that becomes
// available later is offered only on the next selection.
void BubbleItemSelected::Initialize(QuickInfoPanel& panel, Cell cell, const Settings& settings)
{
    Init(panel, cell, settings);
    int state = 0;
    showingRewardedVideoButton_ = item_ && panel.Videos().CanShowBubbleVideo(item_, state);
    if (showingRewardedVideoButton_) {
        // If the panel gives no button, the info text is still shown.
        if ((rewardedVideoButton_ = panel.RegisterButton(RewardedVideoButtonKey))) {
            rewardedVideoButton_->SetTitle(UnlockTitle);
            rewardedVideoButton_->SetText(RewardedVideoText);
            rewardedVideoButton_->GetButton().onClick.AddListener([this] { OnClickRewardedVideo(); });
            OpenNextFrame(*rewardedVideoButton_, true);
        }
    } else if ((unlockButton_ = panel.RegisterButton(UnlockButtonKey))) {
        unlockButton_->GetButton().onClick.AddListener([this] { OnClickUnlock(); });
        auto& object = unlockButton_->GetButton().GetGameObject();
        object.AddComponent<TutorialClickable>().Init(TutorialButtons::UnbubbleButton);
        object.AddComponent<TutorialPointable>().Init(TutorialButtons::UnbubbleButton);
        OpenNextFrame(*unlockButton_, true);
    }
    RefreshLabels();
}

// The video button's title and text are fixed in Initialize, so only the unlock button has
// anything to renew. Its cost is asked for each time, which keeps the price current.
void BubbleItemSelected::RefreshLabels()
{
    panel_->SetInfoText(GetInfoText());
    if (!unlockButton_)
        return;
    unlockButton_->SetTitle(UnlockTitle);
    const auto cost = item_->UnBubbleCost();
    unlockButton_->SetPrice(cost.Currency, cost.Amount);
}

// The timer restarts from zero and drops any excess: steps of 0.4 s refresh at 1.2 s, not at 1.0.
// Pausing stops only the labels; the check for a vanished bubble goes on.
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

// UnbubbleSkipClicked reports the tap itself, so it fires even when the item cannot be freed. In
// that case the button stays usable for another try.
void BubbleItemSelected::OnClickUnlock()
{
    UnbubbleSkipClicked.Invoke();
    if (!item_->TryUnBubble())
        return;
    // Once the item is free, a further tap must not run this handler again.
    unlockButton_->GetButton().onClick.RemoveAllListeners();
    panel_->Board().ApplyResult();
    SaveToCloud();
    Complete();
    ItemUnbubbled.Invoke();
}

void BubbleItemSelected::OnClickRewardedVideo()
{
    // Paused before asking: with videos off the end comes back at once and resumes it.
    if (auto* bubble = dynamic_cast<ItemBubbleAbility*>(item_->Bubble))
        bubble->Pause();
    ShowRewardedVideo("bubbled_item", &BubbleItemSelected::OnRewardedVideoEnded);
}

// Resumes the bubble whatever the outcome. With a reward, the item is freed, the board updated and
// the game saved even if the player has since selected something else, because all of that goes
// through `end`; only the button and the events need the logic.
void BubbleItemSelected::OnRewardedVideoEnded(const VideoEnd& end, bool rewarded)
{
    auto* bubble = dynamic_cast<ItemBubbleAbility*>(end.item->Bubble);
    if (bubble)
        bubble->Resume();
    // If the bubble was to pop at 12:00:40 and the advert took 30 s, it now pops at 12:01:10.
    if (!rewarded) {
        // The bubble does not lose the time the advert took.
        if (bubble && bubble->TypedData().FinishAt)
            *bubble->TypedData().FinishAt += end.elapsed;
        return;
    }
    if (!end.item->TryUnBubbleForRewardedVideo())
        return;
    auto* logic = static_cast<BubbleItemSelected*>(end.Logic());
    if (logic && logic->rewardedVideoButton_)
        logic->rewardedVideoButton_->Close();
    end.videos.OnRewardedVideoWatched("bubbled_item", "bubble_unlock");
    end.board.ApplyResult();
    if (end.save)
        end.save->SaveToCloud();
    // Asked for again, as the calls in between may have ended the selection and the earlier
    // pointer would then be stale.
    if ((logic = static_cast<BubbleItemSelected*>(end.Logic()))) {
        logic->Complete();
        // Last: the board input deselects, which disposes this logic.
        logic->ItemUnbubbled.Invoke();
    }
}

void BubbleItemSelected::DeInit()
{
    // At most one of the keys was registered, but both are released, so no record of the choice is
    // needed. The base class comes last, after the final use of panel_.
    panel_->UnregisterButton(UnlockButtonKey);
    panel_->UnregisterButton(RewardedVideoButtonKey);
    unlockButton_ = rewardedVideoButton_ = nullptr;
    UnblockInput();
    BaseItemSelected::DeInit();
}

} // namespace lumvale
