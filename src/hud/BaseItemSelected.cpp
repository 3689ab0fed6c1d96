/*
 * Picks the logic for the selected board item and runs the info panel's texts and its sell and
 * undo buttons while that item stays selected. Init registers the buttons, Tick opens the queued
 * ones, and DeInit takes everything back. A sale leaves a command behind, and as long as it is
 * held the panel offers undo instead of sell. Callbacks that can arrive late reach the logic
 * through a shared slot, which is nulled when the logic ends.
 */
#include "hud/BaseItemSelected.h"

#include "board/BoardLogic.h"
#include "board/Item.h"
#include "board/ItemConfig.h"
#include "board/ItemLockAbility.h"
#include "board/SellCommand.h"
#include "board/UnixTimestamp.h"
#include "hud/BubbleItemSelected.h"
#include "hud/ChestItemSelected.h"
#include "hud/IItemRewardedVideos.h"
#include "hud/LockedItemSelected.h"
#include "hud/ProducerItemSelected.h"
#include "hud/QuickInfoPanel.h"
#include "hud/QuickInfoPanelButton.h"
#include "hud/ScreenPopupItemSellConfirm.h"
#include "screenkit/INavigation.h"
#include "screenkit/OrvaniButton.h"
#include "shell/GameEvents.h"
#include "shell/GameSave.h"

#include <fmt/format.h>

namespace lumvale {

namespace {

template <class TKind>
std::unique_ptr<BaseItemSelected> Make(QuickInfoPanel& panel, Cell cell, const BaseItemSelected::Settings& settings)
{
    auto logic = std::make_unique<TKind>();
    logic->Initialize(panel, cell, settings);
    return logic;
}

// An item without a lock, or with a lock of another kind, fails the cast and answers false, as
// does an empty target.
bool TurnsIntoAnItem(const Item& item)
{
    const auto* lock = dynamic_cast<const ItemLockAbility*>(item.Lock);
    return lock && lock->Config().TransformsInto && !lock->Config().TransformsInto->empty();
}

} // namespace

// The first match wins, so the order of the tests is the priority: an immovable producer gets the
// locked logic. A chest that turns into nothing falls through to the gift bag test and then to the
// ordinary logic. The item must not be null.
std::unique_ptr<BaseItemSelected> BaseItemSelected::Factory::Create(
    const std::shared_ptr<Item>& item, QuickInfoPanel& panel, Cell cell) const
{
    if (item->IsBubble())
        return Make<BubbleItemSelected>(panel, cell, bubble);
    if (item->IsImmovable())
        return Make<LockedItemSelected>(panel, cell, locked);
    if (item->IsCollectable())
        return Make<CollectableItemSelected>(panel, cell, collectable);
    if (item->IsProducer())
        return Make<ProducerItemSelected>(panel, cell, producer);
    if (item->IsChest() && TurnsIntoAnItem(*item))
        return Make<ChestItemSelected>(panel, cell, chest);
    if (item->IsGiftBag())
        return Make<GiftBagItemSelected>(panel, cell, giftBag);
    return Make<OrdinaryItemSelected>(panel, cell, ordinary);
}

BaseItemSelected::~BaseItemSelected()
{
    *self_ = nullptr;
}

void BaseItemSelected::Init(QuickInfoPanel& panel, Cell cell, const Settings& settings)
{
    // ShowRewardedVideo disables input; if no video can be shown, this gives it back.
    videoUnavailable_ = panel.Videos().VideoUnavailable().Subscribe([this] { UnblockInput(); });
    panel_ = &panel;
    currentPos_ = cell;
    // May be null, which is why later uses test it.
    item_ = panel.Board().GetBoard().Item(cell);
    RefreshTexts();
    if (settings.SellButtonTemplate) {
        // Registration may yield no button; the logic then runs without one.
        if ((sellButton_ = panel.RegisterButton(SellButtonKey))) {
            sellButton_->SetTitle(SellTitle);
            sellButton_->GetButton().onClick.AddListener([this] { OnClickSell(); });
            if (item_ && item_->Config().SellPrice)
                sellButton_->SetPrice(item_->Config().SellPrice->Currency, item_->Config().SellPrice->Amount);
            // Queued rather than opened here, so it appears from Tick.
            if (CanBeSold() && SellButtonCanBeShown())
                OpenNextFrame(*sellButton_, false);
        }
    }
    if (settings.UndoButtonTemplate) {
        // Only prepared here; SellItem opens it once there is something to undo.
        if ((undoButton_ = panel.RegisterButton(UndoButtonKey))) {
            undoButton_->SetTitle(UndoTitle);
            undoButton_->GetButton().onClick.AddListener([this] { OnClickUndo(); });
        }
    }
}

void BaseItemSelected::Dispose()
{
    // DeInit sets this flag, so a repeated call does nothing.
    if (deinitialized_)
        return;
    DeInit();
}

void BaseItemSelected::Hint(const HintData&)
{
    // Kept even without a sell button, so that DeInit knows a hint is still running.
    hinted_ = true;
    if (sellButton_)
        sellButton_->Hint();
}

void BaseItemSelected::StopHint(const HintData&)
{
    hinted_ = false;
    if (sellButton_)
        sellButton_->StopHint();
}

void BaseItemSelected::DeInit()
{
    // Has to come first, while the sell button pointer is still set.
    if (hinted_)
        StopHint(*HintData::Empty());
    deinitialized_ = true;
    *self_ = nullptr;
    videoUnavailable_.Reset();
    // The queue holds plain button pointers, so it is emptied before the buttons are unregistered.
    pendingOpens_.clear();
    panel_->UnregisterButton(SellButtonKey);
    panel_->UnregisterButton(UndoButtonKey);
    sellButton_ = undoButton_ = nullptr;
}

void BaseItemSelected::Tick(float deltaTime)
{
    // The first tick only clears the flag. Buttons queued in Init therefore open on the second
    // tick, which is also the first to call Refresh.
    if (firstTick_) {
        firstTick_ = false;
        return;
    }
    for (const auto& pending : pendingOpens_)
        pending.button->Open(pending.wide);
    pendingOpens_.clear();
    Refresh(deltaTime);
}

void BaseItemSelected::OpenNextFrame(QuickInfoPanelButton& button, bool wide)
{
    pendingOpens_.push_back({ &button, wide });
}

void BaseItemSelected::RefreshTexts()
{
    panel_->SetTitleText(GetTitleText());
    panel_->SetInfoText(GetInfoText());
}

std::string BaseItemSelected::GetTitleText() const
{
    if (!item_)
        return "";
    // An item named Carrot of level 3 reads "Carrot - Level 3".
    return fmt::format("{0} - Level {1}", item_->Config().Name(), item_->Config().Level);
}

std::string BaseItemSelected::GetInfoText() const
{
    return item_ ? item_->GetDescription() : "";
}

bool BaseItemSelected::CanBeSold() const
{
    return item_ && item_->IsSellable();
}

void BaseItemSelected::UpdateSellButton()
{
    // After a sale the undo offer stands, so the sell button must not come back while the command
    // is held.
    if (!sellButton_ || sellCommand_)
        return;
    if (CanBeSold() && SellButtonCanBeShown())
        sellButton_->Open(false);
    else
        sellButton_->Close();
}

void BaseItemSelected::SaveToCloud()
{
    if (auto* save = panel_->Save())
        save->SaveToCloud();
}

void BaseItemSelected::UnblockInput()
{
    panel_->Navigation().EnableInput(BlockItemKey);
}

// Needs a selected item. Input stays blocked until the video ends or is reported unavailable.
void BaseItemSelected::ShowRewardedVideo(const std::string& placement, VideoEnded ended)
{
    auto& navigation = panel_->Navigation();
    navigation.DisableInput(BlockItemKey);
    pauseUpdatingInfoPanel_ = true;
    const double startAdTime = UnixTimestamp::GetTotalMilliseconds();
    auto& videos = panel_->Videos();
    // The services outlive this logic within the scene, and the videos report nothing after it.
    videos.ShowRewardedVideo(placement, item_->Id(),
        [self = self_, item = item_, board = &panel_->Board(), save = panel_->Save(), &videos, &navigation, startAdTime,
            ended](bool rewarded) {
            // The callback holds its own share of the item, so the item survives a change of
            // selection during the video. The duration is in milliseconds: started at 1000 and
            // ended at 31000 gives 30000.
            const VideoEnd end { *board, save, videos, item, UnixTimestamp::GetTotalMilliseconds() - startAdTime,
                self };
            ended(end, rewarded);
            // The buttons open and close without clips, so input is free as soon as they are set.
            navigation.EnableInput(BlockItemKey);
            // The slot is null if the selection ended during the video; then there is no flag left
            // to reset.
            if (auto* logic = *self)
                logic->pauseUpdatingInfoPanel_ = false;
        });
}

void BaseItemSelected::OnClickSell()
{
    if (!item_ || sellCommand_)
        return;
    // Levels up to and including the limit sell at once; above it, and for producers of any level,
    // the player is asked first.
    if (item_->Config().Level <= ConfirmAboveLevel && !item_->IsProducer()) {
        SellItem();
        return;
    }
    // An item without a price is announced with 0 coins.
    const auto price = item_->Config().SellPrice ? item_->Config().SellPrice->Amount : 0;
    SimplePopupIntent intent;
    intent.Title = "Are you sure?";
    intent.Message = fmt::format("This item is valuable. Are you sure you want to sell it for {0} coins?", price);
    intent.YesButtonText = "I'm sure";
    intent.NoButtonText = "No";
    // The popup answers after this logic may be gone; the panel's current logic is asked then.
    intent.YesButtonAction = [panel = panel_, item = std::weak_ptr<Item>(item_)] {
        auto* logic = panel->CurrentSelectionLogic();
        // The weak pointer keeps the popup from holding the item alive. If another item is
        // selected by now, the answer is dropped.
        if (logic && logic->GetItem() == item.lock())
            logic->SellItem();
    };
    intent.ScreenShownEvent = ScreenShownEvent("Sell_Item_Warning", std::nullopt, std::nullopt, "Game_Screen");
    panel_->Navigation().Push<ScreenPopupItemSellConfirm>(std::move(intent), true);
}

void BaseItemSelected::SellItem()
{
    // False only during the board call, since this object is still needed to take the result.
    canBeDestroyed_ = false;
    auto result = panel_->Board().SellItem(currentPos_);
    // A refused sale leaves the logic free to follow the next selection.
    canBeDestroyed_ = true;
    if (!result.sold)
        return;
    // Holding the command blocks a second sale and makes undo possible.
    sellCommand_ = std::move(result.command);
    // An open still waiting in the queue would bring the sell button back on the next tick.
    pendingOpens_.clear();
    if (sellButton_)
        sellButton_->Close();
    if (undoButton_)
        undoButton_->Open(false);
    panel_->SetTitleText(UndoTitle);
    panel_->SetInfoText(UndoDescription);
    SaveToCloud();
    OnSellAction.Invoke();
    pauseUpdatingInfoPanel_ = true;
}

void BaseItemSelected::OnClickUndo()
{
    if (!sellCommand_)
        return;
    // Moved out first, so no command is held while the board undoes it. A refused undo puts it
    // back and the player can try again.
    auto command = std::move(sellCommand_);
    if (!panel_->Board().UndoCommand(*command)) {
        sellCommand_ = std::move(command);
        return;
    }
    if (undoButton_)
        undoButton_->Close();
    if (sellButton_)
        sellButton_->Open(false);
    SaveToCloud();
    // Reset before the event, which may end this logic. The command is a local, so its Source
    // stays valid during the call.
    pauseUpdatingInfoPanel_ = false;
    // Board input selects the cell, which replaces this logic.
    OnUndoAction.Invoke(command->Source);
}

} // namespace lumvale
