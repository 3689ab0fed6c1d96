/*
 * Waits for an active collectable on the board while the game screen is on top, then locks the
 * input down to a double tap on its cell. Screen and board events withdraw readiness at once but
 * never grant it directly: they ask readiness_ for a check, and TryRaiseStartEvent() decides
 * there. The cell found by that check is kept in data_, which Step1() verifies again before using
 * it. A claimed reward completes the tutorial.
 */
#include "onboarding/ItemCollectionTutorial.h"

#include "board/BoardLogic.h"
#include "board/Item.h"
#include "board/PlayerModel.h"
#include "hud/ScreenHUD.h"
#include "platform/core/Log.h"
#include "screenkit/INavigation.h"

namespace lumvale {

// The parameter has the same name as the base member and has been moved from, so the body reads
// the member through this->services.
ItemCollectionTutorial::ItemCollectionTutorial(TutorialServices services)
    : Tutorial(std::move(services))
{
    SetWaitForTutorialStartParams();
    // Made after the start-up: the screen on top was shown before this could hear of it. Whatever
    // it makes ready is announced a frame later, once the queue has this tutorial.
    if (auto* top = TopScreen(this->services.navigation))
        OnScreenChanged(top);
}

void ItemCollectionTutorial::SetWaitForTutorialStartParams()
{
    auto& navigation = services.navigation;
    screenPushed_ = navigation.ScreenPushed.Subscribe([this](UIScreenWithoutIntent* s) { OnScreenChanged(s); });
    screenResumed_ = navigation.ScreenResumed.Subscribe([this](UIScreenWithoutIntent* s) { OnScreenChanged(s); });
    boardInvalidated_ = services.boardLogic.Invalidate.Subscribe([this] { OnBoardUpdated(); });
}

// The pending check is cancelled along with the subscriptions; left alone, it could raise
// readiness after the tutorial has started.
void ItemCollectionTutorial::ClearWaitForTutorialStartParams()
{
    screenPushed_.Reset();
    screenResumed_.Reset();
    boardInvalidated_.Reset();
    readiness_.Cancel();
}

void ItemCollectionTutorial::OnScreenChanged(const UIScreenWithoutIntent* screen)
{
    // A pushed screen joins the stack after this; any other than the game screen withdraws at once.
    if (!dynamic_cast<const ScreenHUD*>(screen)) {
        RaiseReadyToStartEvent(false);
        return;
    }
    readiness_.Ask();
}

// Runs on each board invalidation. The cell found here is only tested, not stored, because the
// board can change again before the check that follows.
void ItemCollectionTutorial::OnBoardUpdated()
{
    if (!TutorialCanBeStarted(GameScreenOnTop(services.navigation))) {
        RaiseReadyToStartEvent(false);
        return;
    }
    readiness_.Ask();
}

std::optional<Cell> ItemCollectionTutorial::TutorialCanBeStarted(const UIScreenWithoutIntent* top) const
{
    if (!dynamic_cast<const ScreenHUD*>(top))
        return std::nullopt;
    return services.boardLogic.GetItemPosByPredicate(
        [](const Item& item) { return item.IsCollectable() && item.IsActive(); });
}

// Asks again for as long as the game screen is on top but not loaded. With no game screen on top,
// game is null, the search below yields nothing and readiness is withdrawn.
void ItemCollectionTutorial::TryRaiseStartEvent()
{
    auto* game = GameScreenOnTop(services.navigation);
    if (game && !game->IsLoaded()) {
        readiness_.Ask();
        return;
    }
    const auto cell = TutorialCanBeStarted(game);
    if (!cell) {
        RaiseReadyToStartEvent(false);
        return;
    }
    // Stored before the event is raised, so the position is in place if a listener starts the
    // tutorial straight away.
    data_ = ItemCollectionTutorialData { *cell };
    RaiseReadyToStartEvent(true);
}

void ItemCollectionTutorial::Start()
{
    ClearWaitForTutorialStartParams();
    Tutorial::Start();
    completed_ = Completed.Subscribe([this] { OnTutorialCompleted(); });
    if (!IsCompleted())
        ResolveCurrentStep();
}

// Index 0 is the only real step; a stored index beyond it completes the tutorial.
void ItemCollectionTutorial::ResolveCurrentStep()
{
    if (stepIndex_ == 0)
        Step1();
    else
        Complete();
}

void ItemCollectionTutorial::Step1()
{
    LogFunnelTutorialEvent(std::string(step1ArgumentValue) + "_start");
    if (!data_) {
        engine::Log::Error("userData is not an ItemCollectionData. Aborting");
        Complete();
        return;
    }
    auto* input = Input();
    // The collectable may have moved on in the frame before the overlay came up.
    const auto& item = services.boardLogic.Item(data_->CollectableItemPosition);
    // If the item has left its cell or is no longer active, the first collectable now on the board
    // replaces it. For example, a target merged away from one cell gives way to another found
    // elsewhere, and with none left data_ is emptied, which the next check turns into completion.
    if (!item || !item->IsCollectable() || !item->IsActive()) {
        const auto cell = services.boardLogic.GetItemPosByPredicate(
            [](const Item& candidate) { return candidate.IsCollectable() && candidate.IsActive(); });
        if (cell)
            data_->CollectableItemPosition = *cell;
        else
            data_.reset();
    }
    if (!input || !data_) {
        engine::Log::Warning(std::string("Tutorial 'ItemCollection': ")
            + (input ? "there is no collectable on the board" : "there is no game screen on the stack")
            + "; it is completed");
        Complete();
        return;
    }
    // Subscribed only after the checks above, so a tutorial that ends early has no reward handler
    // to drop.
    rewardClaimed_ = services.playerModel.RewardClaimed.Subscribe([this] { OnItemCollected(); });
    BeginStep();
    TutorialStepData data;
    data.Text = step1Text;
    auto pointer = std::make_shared<DoubleTapTutorialPointer>();
    pointer->Cell = data_->CollectableItemPosition;
    data.Pointer = std::move(pointer);
    SetStepData(std::move(data));
    input->Lock();
    input->AllowTapOnly(data_->CollectableItemPosition);
}

void ItemCollectionTutorial::OnItemCollected()
{
    rewardClaimed_.Reset();
    Complete();
}

// Also drops the reward subscription for completions that didn't come from a claimed reward.
void ItemCollectionTutorial::OnTutorialCompleted()
{
    completed_.Reset();
    rewardClaimed_.Reset();
    LogFunnelTutorialEvent(std::string(step1ArgumentValue) + "_end");
}

} // namespace lumvale
