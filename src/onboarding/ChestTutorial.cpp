/*
 * Leads the player through a gifted chest in four steps: placing it from the stock, selecting it,
 * starting its unlock, then skipping the wait or leaving it. Before Start, screen events and room
 * on the board decide whether the tutorial reports itself ready. Start drops those subscriptions
 * and goes through Resolve, which enters the step in stepIndex_; from there the handler that ends
 * one step begins the next. The steps share chestPos_, set by the placement in step 0 or by a
 * board search on a resume, so it must be set before step 1 or 2 runs.
 */
#include "onboarding/ChestTutorial.h"

#include "board/BoardLogic.h"
#include "board/Item.h"
#include "board/ItemAbilityData.h"
#include "board/ItemCatalog.h"
#include "board/ItemLockAbility.h"
#include "board/PlayerModel.h"
#include "hud/ScreenHUD.h"
#include "hud/TutorialButtons.h"
#include "onboarding/TutorialScreen.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/INavigation.h"

namespace lumvale {

namespace {

std::shared_ptr<PointTutorialPointer> PointAt(const char* id, bool arrow)
{
    auto pointer = std::make_shared<PointTutorialPointer>();
    pointer->TutorialButtonTargetId = id;
    pointer->IsArrow = arrow;
    pointer->NeedDelay = true;
    return pointer;
}

// The source is taken by value, so the coroutine keeps it alive through the delay. If a click or a
// skip has already set a result, TrySetResult leaves that one in place.
engine::Task<> CompleteAfter(
    std::shared_ptr<engine::TaskCompletionSource<bool>> source, double seconds, engine::CancellationToken token)
{
    co_await engine::Delay(seconds, token, engine::TimeKind::Real);
    source->TrySetResult(false);
}

} // namespace

ChestTutorial::ChestTutorial(TutorialServices services)
    : Tutorial(std::move(services))
{
    // The parameter of the same name has been moved from by now; this-> reaches the base's member
    // instead.
    auto& navigation = this->services.navigation;
    screenPushed_ = navigation.ScreenPushed.Subscribe([this](UIScreenWithoutIntent* s) { OnScreenShown(s); });
    screenResumed_ = navigation.ScreenResumed.Subscribe([this](UIScreenWithoutIntent* s) { OnScreenShown(s); });
}

// A stocked item counts as a chest when its catalog config has a lock. An empty stock, a missing
// catalog or an unknown id all answer false.
bool ChestTutorial::FirstStockedIsChest() const
{
    const auto stocked = services.playerModel.PeekStockedItem();
    if (!stocked || !services.itemCatalog)
        return false;
    const auto* config = services.itemCatalog->FindItemConfig(stocked->Id);
    return config && config->Lock.has_value();
}

// Screens are ignored unless a chest is next in the stock or the saved step is above 0. The second
// test lets a run resume once its chest has left the stock for the board.
void ChestTutorial::OnScreenShown(UIScreenWithoutIntent* screen)
{
    if (!FirstStockedIsChest() && services.playerModel.GetTutorialStep(Type()) <= 0)
        return;
    // Drops the wait for an earlier screen's load, so that load cannot report ready for the screen
    // shown now.
    gameScreenLoaded_.Reset();
    auto* game = dynamic_cast<ScreenHUD*>(screen);
    if (!game) {
        RaiseReadyToStartEvent(false);
        return;
    }
    // A game screen shown again after a screen above it closed has loaded already.
    if (game->IsLoaded()) {
        OnGameScreenLoaded(*game);
        return;
    }
    gameScreenLoaded_ = game->Loaded.Subscribe([this, game] {
        gameScreenLoaded_.Reset();
        OnGameScreenLoaded(*game);
    });
}

void ChestTutorial::OnGameScreenLoaded(ScreenHUD& game)
{
    if (!services.boardLogic.GetFreeCells().empty()) {
        RaiseReadyToStartEvent(true);
        return;
    }
    WaitForRoom(game);
}

// Starts by ending any earlier wait, which also clears the reward flag. Room is then checked on
// each board invalidation and each finished order reward, until there is room or the game screen
// closes.
void ChestTutorial::WaitForRoom(ScreenHUD& game)
{
    StopWaitingForRoom();
    boardInvalidated_ = services.boardLogic.Invalidate.Subscribe([this] { CheckRoom(); });
    orderTaskCompleted_
        = services.album.OrderTaskCompleted.Subscribe([this](OrderTask&) { orderTaskRewardInProgress_ = true; });
    orderTaskRewardCompleted_ = services.album.OrderTaskRewardCompleted.Subscribe([this](OrderTask&) {
        // Cleared before the check, because CheckRoom answers "not ready" while the flag is set.
        orderTaskRewardInProgress_ = false;
        CheckRoom();
    });
    // The lambda captures nothing: self and the task are parameters, which are kept in the
    // coroutine's frame. Captures would live in the lambda object, which is gone once this
    // statement ends.
    roomWait_.Run([](ChestTutorial* self, engine::Task<bool> closed) -> engine::Task<> {
        co_await std::move(closed);
        self->StopWaitingForRoom();
    }(this, game.CloseTask()));
}

// A free cell does not count as room while an order's reward is in progress. If a completed order
// frees one cell, this raises false until OrderTaskRewardCompleted, then looks again, and only a
// cell still free raises true.
void ChestTutorial::CheckRoom()
{
    if (services.boardLogic.GetFreeCells().empty() || orderTaskRewardInProgress_) {
        RaiseReadyToStartEvent(false);
        return;
    }
    StopWaitingForRoom();
    RaiseReadyToStartEvent(true);
}

void ChestTutorial::StopWaitingForRoom()
{
    boardInvalidated_.Reset();
    orderTaskCompleted_.Reset();
    orderTaskRewardCompleted_.Reset();
    orderTaskRewardInProgress_ = false;
    roomWait_.Cancel();
}

void ChestTutorial::StopWatching()
{
    screenPushed_.Reset();
    screenResumed_.Reset();
    gameScreenLoaded_.Reset();
    StopWaitingForRoom();
}

void ChestTutorial::Start()
{
    // Comes first, so that screens shown during the run do not raise the ready event again.
    StopWatching();
    Tutorial::Start();
    if (IsCompleted())
        return;
    ResolveCurrentStep();
    // Subscribing after ResolveCurrentStep is in time, since Resolve waits ResolveDelay before it
    // can complete the tutorial.
    completed_ = Completed.Subscribe([this] { OnCompleted(); });
}

// The end of the last step is logged here and not in Step3, whose work finishes by calling
// Complete.
void ChestTutorial::OnCompleted()
{
    completed_.Reset();
    boardUpdated_.Reset();
    slotSelected_.Reset();
    unlockStarted_.Reset();
    LogEnd(3);
}

void ChestTutorial::ResolveCurrentStep()
{
    Tasks().Run(Resolve(this, Tasks().Token()));
}

engine::Task<> ChestTutorial::Resolve(ChestTutorial* self, engine::CancellationToken token)
{
    co_await engine::Delay(ResolveDelay, token, engine::TimeKind::Real);
    if (self->IsCompleted())
        co_return;
    self->PrepareStep();
    // Checked again because PrepareStep abandons the tutorial when a resumed step has no chest.
    if (self->IsCompleted())
        co_return;
    switch (self->stepIndex_) {
    case 0:
        self->Step0();
        break;
    case 1:
        self->Step1();
        break;
    case 2:
        self->Step2();
        break;
    default:
        // A run that ended during the last step does not show it again.
        self->Complete();
        break;
    }
}

// Only steps 1 and 2 start from a chest already on the board; step 0 gets its cell from the
// placement. Step 1 would have ended with the chest selected, so a resume at step 2 makes that
// selection itself.
void ChestTutorial::PrepareStep()
{
    if (stepIndex_ != 1 && stepIndex_ != 2)
        return;
    if (!FindChest()) {
        Abandon("there is no chest on the board to resume with");
        return;
    }
    if (stepIndex_ == 2)
        if (auto* input = Input())
            input->SelectItemSlot(chestPos_);
}

// The loop does not stop at the first match, so a later chest replaces an earlier one: chests
// listed at (1, 2) and then (4, 5) leave chestPos_ at (4, 5). With no chest, chestPos_ keeps its
// old value.
bool ChestTutorial::FindChest()
{
    bool found = false;
    for (const auto& item : services.boardLogic.GetAllItems()) {
        if (!item || !item->IsChest())
            continue;
        if (const auto cell = services.boardLogic.GetItemPos(*item)) {
            chestPos_ = *cell;
            found = true;
        }
    }
    return found;
}

// The step indexes StepArgumentValues without a bounds check, so it must be 0 to 3; step 0 logs
// "chest_a_start".
void ChestTutorial::LogStart(std::size_t step)
{
    LogFunnelTutorialEvent(std::string(StepArgumentValues[step]) + "_start");
}

void ChestTutorial::LogEnd(std::size_t step)
{
    LogFunnelTutorialEvent(std::string(StepArgumentValues[step]) + "_end");
}

void ChestTutorial::Abandon(const std::string& why)
{
    engine::Log::Warning("Tutorial 'Chest' step " + std::to_string(stepIndex_) + ": " + why + "; it is completed");
    Complete();
}

void ChestTutorial::Step0()
{
    LogStart(0);
    BeginStep();
    TutorialStepData data;
    data.TutorialObjectId = TutorialButtons::StackItemPosition;
    data.Text = "You've been awarded with a gift! Tap on it to add it to the grid.";
    data.Pointer = PointAt(TutorialButtons::StackItemPosition, false);
    SetStepData(std::move(data));
    if (auto* screen = Screen())
        screen->ActivateTutorialStep(TutorialButtons::StackItemPosition);
    if (auto* input = Input())
        input->Lock();
    // Other board updates are passed over: only a spawn from the item stack ends the step, and a
    // null cause fails the cast too. The cell of that spawn becomes chestPos_, which Step1 points
    // at.
    boardUpdated_ = services.boardLogic.BoardUpdated.Subscribe(
        [this](Cell cell, const BoardLogic::ItemPtr&, const Item::Event* cause) {
            if (!dynamic_cast<const Item::SpawnedFromItemStack*>(cause))
                return;
            LogEnd(0);
            chestPos_ = cell;
            boardUpdated_.Reset();
            if (auto* screen = Screen())
                screen->DeactivateTutorialStep(TutorialButtons::StackItemPosition);
            Step1();
        });
}

void ChestTutorial::Step1()
{
    LogStart(1);
    BeginStep();
    TutorialStepData data;
    data.Text = "Tap on an item to see information about it.";
    auto pointer = std::make_shared<TapTutorialPointer>();
    pointer->Cell = chestPos_;
    pointer->NeedDelay = true;
    data.Pointer = std::move(pointer);
    SetStepData(std::move(data));
    auto* input = Input();
    if (!input) {
        Abandon("there is no game screen to select the chest on");
        return;
    }
    // Taps are limited to the chest's cell, and the handler below still compares the cell, so a
    // selection elsewhere does not end the step.
    input->AllowTapOnly(chestPos_);
    slotSelected_ = input->SlotSelected.Subscribe([this](Cell cell) {
        if (cell != chestPos_)
            return;
        LogEnd(1);
        slotSelected_.Reset();
        Step2();
    });
}

void ChestTutorial::Step2()
{
    LogStart(2);
    BeginStep();
    TutorialStepData data;
    data.TutorialObjectId = TutorialButtons::UnlockChestButton;
    data.TextAnchor = Step3And4TextAnchor;
    data.Text = "Tap the Unlock button to start opening the Gift.";
    data.Pointer = PointAt(TutorialButtons::UnlockChestButton, false);
    SetStepData(std::move(data));
    if (auto* screen = Screen())
        screen->ActivateTutorialStep(TutorialButtons::UnlockChestButton);
    if (auto* input = Input())
        input->Lock();
    // The cell may be empty or hold an item without a lock, for instance after a resume. Nothing
    // could then raise UnlockStarted, so the step gives up instead of waiting.
    const auto& chest = services.boardLogic.Item(chestPos_);
    auto* lock = chest ? dynamic_cast<ItemLockAbility*>(chest->Lock) : nullptr;
    if (!lock) {
        Abandon("there is no chest on " + std::to_string(chestPos_.x) + ", " + std::to_string(chestPos_.y));
        return;
    }
    unlockStarted_ = chest->UnlockStarted.Subscribe([this] {
        LogEnd(2);
        unlockStarted_.Reset();
        if (auto* screen = Screen())
            screen->DeactivateTutorialStep(TutorialButtons::UnlockChestButton);
        Tasks().Run(Step3(this, Tasks().Token()));
    });
    // The first skip is free; it stays with the chest's saved data.
    lock->TypedData().UnlockCostCustom = 0;
    services.boardLogic.ApplyResult();
}

engine::Task<> ChestTutorial::Step3(ChestTutorial* self, engine::CancellationToken token)
{
    self->LogStart(3);
    self->BeginStep();
    TutorialStepData data;
    data.TutorialObjectId = TutorialButtons::SpeedUpUnlockButton;
    data.TextAnchor = Step3And4TextAnchor;
    data.Text = "You can wait for the chest to open, or skip to open it immediately.";
    data.Pointer = PointAt(TutorialButtons::SpeedUpUnlockButton, true);
    self->SetStepData(std::move(data));
    auto* screen = self->Screen();
    if (screen)
        screen->ActivateTutorialStep(TutorialButtons::SpeedUpUnlockButton);
    if (auto* input = self->Input())
        input->Lock();
    // Without the overlay nothing could end the step; it must not stay open with input locked.
    if (!screen || !self->Input()) {
        self->Abandon("there is no tutorial or game screen on the stack");
        co_return;
    }
    // Three things can end the wait: a click on the tutorial background, the skipped unlock, or
    // the timer after Step4AutoCompleteTime (5 seconds). They share this one source and the first
    // to set it wins. The result itself is not read, so all three lead to the same ending.
    auto source = std::make_shared<engine::TaskCompletionSource<bool>>();
    screen->TrackTutorialBackgroundClick(source);
    engine::Subscription skipped;
    // With no item on the cell there is no skip to listen for; the click and the timer still end
    // the step.
    if (const auto& chest = self->services.boardLogic.Item(self->chestPos_))
        skipped = chest->UnlockSkipped.Subscribe([source] { source->TrySetResult(true); });
    engine::TaskScope timer;
    timer.Run(CompleteAfter(source, Step4AutoCompleteTime, token));
    co_await source->GetTask();
    skipped.Reset();
    // Looked up again, since the board may have changed during the wait and the cell may now be
    // empty.
    if (const auto& now = self->services.boardLogic.Item(self->chestPos_))
        now->TutorialId.clear();
    // The screen found before the wait may have left the stack, so the pointer from then is not
    // reused.
    if (auto* live = self->Screen()) {
        live->UntrackTutorialBackgroundClick();
        live->DeactivateTutorialStep(TutorialButtons::SpeedUpUnlockButton);
    }
    self->Complete();
}

} // namespace lumvale
