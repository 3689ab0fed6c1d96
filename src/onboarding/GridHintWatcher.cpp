/*
 * While the board is full, picks one way to make room and hints at it. Each tick compares the
 * board with the last known state, then gives way to a pause, a closed game screen, an earlier
 * watcher's claim or the cooldown. Only then are the searches tried in order; the first to succeed
 * stores its targets in the base class, which then shows them. Clearing canProceed tells the
 * watchers ticked later to hold back.
 */
#include "onboarding/GridHintWatcher.h"

#include "board/BoardLogic.h"
#include "board/Inventory.h"
#include "board/PlayerModel.h"
#include "hud/BoardItemPresenter.h"
#include "hud/BoardPresenter.h"
#include "hud/BoardSlot.h"
#include "hud/CarouselOrderRibbonPresenter.h"
#include "hud/InputController.h"
#include "hud/InventoryButton.h"
#include "hud/QuickInfoPanel.h"
#include "hud/ScreenHUD.h"
#include "onboarding/BoardHintIndex.h"
#include "onboarding/HintManager.h"
#include "onboarding/HintSearches.h"

namespace lumvale {

GridHintWatcher::GridHintWatcher(HintManager& manager, BoardLogic& board, INavigation& navigation, PostcardAlbum& album,
    BoardPresenter& presenter, BoardHintIndex& index, PlayerModel& player, Inventory& inventory, const Data& data)
    : board_(board)
    , navigation_(navigation)
    , album_(album)
    , presenter_(presenter)
    , index_(index)
    , player_(player)
    , inventory_(inventory)
    , gridHintCooldownTime_(data.GridHintTime)
{
    // Set before AddWatcher, which files the watcher under this kind.
    WatcherType = HintWatcherType::GridIsFull;
    manager.AddWatcher(*this);
}

void GridHintWatcher::Tick(bool& canProceed)
{
    // The first reading waits until the presenter has slots, and is taken even while paused.
    if (!startCheck_ && presenter_.Slots()) {
        UpdateBoardState();
        startCheck_ = true;
    }
    if (paused)
        return;
    if (!IsGameScreenOpened(navigation_)) {
        // Stopped, not dropped: no pulse may outlive the screen it pointed into.
        if (!CurrentItems().empty())
            StopHint();
        return;
    }
    UpdateBoardState();
    if (!isGridFull_ || !canProceed)
        return;
    // The cooldown still claims the frame, so on a full board later watchers do not fill the gap
    // between two hints.
    if (IsHintOnCooldown(gridHintCooldownTime_)) {
        canProceed = false;
        return;
    }
    // The order is the priority: later searches do not run once one has succeeded and stored its
    // targets.
    if (SetOrderHint() || SetMergeItemsHint() || SetCollectableHint() || SetInventoryHint()) {
        ShowItemsHint();
        canProceed = false;
    }
}

// A change either way stops the current hint; an unchanged state leaves it running.
void GridHintWatcher::UpdateBoardState()
{
    const bool full = !board_.HasEmptyValidSlot();
    if (full == isGridFull_)
        return;
    StopHint();
    isGridFull_ = full;
}

bool GridHintWatcher::SetOrderHint()
{
    auto* ribbon = HintSearches::FindReadyOrderRibbon(navigation_, album_, orders_);
    if (!ribbon)
        return false;
    AddHintable(HintTarget::Of(*ribbon), HintData::Empty());
    return true;
}

bool GridHintWatcher::SetMergeItemsHint()
{
    BoardHintIndex::Pair pair;
    if (!index_.FindMergePair(pair))
        return false;
    AddHintables({ HintTarget::Of(*pair.first), HintTarget::Of(*pair.second) }, HintData::Empty());
    return true;
}

bool GridHintWatcher::SetCollectableHint()
{
    auto* view = index_.FindCollectable();
    if (!view)
        return false;
    AddHintable(HintTarget::Of(*view), HintData::Of<HintDataCollectableItem>());
    return true;
}

// With an empty inventory slot the hint points at the inventory button. With none, it points at
// the info panel to sell the selected item, but not for a producer, a chest or an item whose slot
// is highlighted.
bool GridHintWatcher::SetInventoryHint()
{
    if (!player_.IsGatedFeatureUnlocked(GatedFeature::Inventory))
        return false;
    auto* screen = HintSearches::FirstGameScreen(navigation_);
    if (!screen)
        return false;
    if (inventory_.HasEmptySlot()) {
        if (!screen->inventoryButton)
            return false;
        AddHintable(HintTarget::Of(*screen->inventoryButton), HintData::Empty());
        return true;
    }
    const auto* selected = screen->inputController ? screen->inputController->SelectedItem() : nullptr;
    if (!selected || !selected->PresentedItem() || !screen->quickInfoPanel)
        return false;
    const auto& item = *selected->PresentedItem();
    if (item.IsProducer() || item.IsChest())
        return false;
    if (const auto* slot = selected->Slot(); slot && slot->SlotHighlightState() != SlotHighlightMode::None)
        return false;
    AddHintable(HintTarget::Of(*screen->quickInfoPanel), HintData::Of<HintDataSellItem>());
    return true;
}

} // namespace lumvale
