/*
 * Runs a one-step lesson that first waits for its moment and then plays as a coroutine. Board and
 * navigation events record the bubble found and ask for a check on the next frame, and that check
 * announces whether the lesson can start. Start drops those subscriptions, so the bubble stays
 * fixed while Step1 shows it and a second coroutine refreshes the countdown. Whatever ends the
 * lesson passes through Completed, whose handler stops the refresh and logs the end.
 */
#include "onboarding/UnbubblingTutorial.h"

#include "board/BoardLogic.h"
#include "board/Item.h"
#include "board/ItemBubbleAbility.h"
#include "hud/QuickInfoPanel.h"
#include "hud/ScreenHUD.h"
#include "hud/TutorialButtons.h"
#include "onboarding/TutorialScreen.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "screenkit/INavigation.h"

namespace lumvale {

UnbubblingTutorialData::UnbubblingTutorialData(Cell cell, const std::shared_ptr<Item>& item)
    : BubbledItemPos(cell)
    , item_(item)
{ }

// The lock lasts only for this call and the returned pointer owns nothing, so ask again after each
// wait instead of keeping it.
const ItemBubbleAbility* UnbubblingTutorialData::BubbleAbility() const
{
    const auto item = item_.lock();
    return item ? dynamic_cast<const ItemBubbleAbility*>(item->Bubble) : nullptr;
}

UnbubblingTutorial::UnbubblingTutorial(TutorialServices services)
    : Tutorial(std::move(services))
{
    SetWaitForTutorialStartParams();
    // Made after the start-up: the screen on top was shown before this could hear of it. Whatever
    // it makes ready is announced a frame later, once the queue has this tutorial.
    if (auto* top = TopScreen(this->services.navigation))
        OnScreenShown(top);
}

void UnbubblingTutorial::SetWaitForTutorialStartParams()
{
    boardUpdated_ = services.boardLogic.BoardUpdated.Subscribe(
        [this](Cell, const BoardLogic::ItemPtr&, const BoardLogic::Cause*) { OnBoardUpdated(); });
    auto& navigation = services.navigation;
    screenPushed_ = navigation.ScreenPushed.Subscribe([this](UIScreenWithoutIntent* s) { OnScreenShown(s); });
    screenResumed_ = navigation.ScreenResumed.Subscribe([this](UIScreenWithoutIntent* s) { OnScreenShown(s); });
}

void UnbubblingTutorial::ClearWaitForTutorialStartParams()
{
    boardUpdated_.Reset();
    screenPushed_.Reset();
    screenResumed_.Reset();
    // A check already asked for must go too, or it would announce readiness after the lesson has
    // started.
    readiness_.Cancel();
}

void UnbubblingTutorial::OnBoardUpdated()
{
    auto& board = services.boardLogic;
    const auto cell = board.GetItemPosByPredicate([](const Item& item) { return item.IsBubble(); });
    if (!cell) {
        // data_ keeps the previous bubble here. CheckReady still turns it down once BubbleAbility
        // answers null.
        RaiseReadyToStartEvent(false);
        return;
    }
    const auto& item = board.Item(*cell);
    data_.emplace(*cell, item);
    // No video is ever offered for a bubble this lesson is about; the board keeps that.
    if (item->Data().AllowedToShowRewardedVideo != false) {
        // Reached only while the flag is not yet false, so later updates that find the same bubble
        // do not call ApplyResult again.
        item->Data().AllowedToShowRewardedVideo = false;
        board.ApplyResult();
    }
    readiness_.Ask();
}

void UnbubblingTutorial::OnScreenShown(const UIScreenWithoutIntent* screen)
{
    if (!dynamic_cast<const ScreenHUD*>(screen)) {
        RaiseReadyToStartEvent(false);
        return;
    }
    // A bubble may have come with the save, before any board update.
    OnBoardUpdated();
}

void UnbubblingTutorial::CheckReady()
{
    auto* game = GameScreenOnTop(services.navigation);
    // Shown but still loading: look again next frame.
    if (game && !game->IsLoaded()) {
        readiness_.Ask();
        return;
    }
    // Raised with false as well, so an earlier announcement is withdrawn when the game screen is
    // covered or the bubble has gone.
    RaiseReadyToStartEvent(game && data_ && data_->BubbleAbility());
}

void UnbubblingTutorial::Start()
{
    // Comes first, because OnBoardUpdated would otherwise replace data_ with another bubble while
    // the step is pointing at this one.
    ClearWaitForTutorialStartParams();
    Tutorial::Start();
    completed_ = Completed.Subscribe([this] { OnTutorialCompleted(); });
    if (!IsCompleted())
        ResolveCurrentStep();
}

void UnbubblingTutorial::ResolveCurrentStep()
{
    // LastStepIndex is 0, so any other index means there is nothing left to show.
    if (stepIndex_ == 0)
        Tasks().Run(Step1(this, Tasks().Token()));
    else
        Complete();
}

std::string UnbubblingTutorial::GetBubbleText(const ItemBubbleAbility* itemAbility)
{
    return engine::Format("You've received an item in a bubble. Pop it with gems to get the item inside or wait {0} "
                          "for it to disappear",
        itemAbility ? itemAbility->SecondLeft() : 0);
}

TutorialStepData UnbubblingTutorial::StepData() const
{
    TutorialStepData data;
    data.TutorialObjectId = TutorialButtons::UnbubbleButton;
    data.Text = GetBubbleText(data_ ? data_->BubbleAbility() : nullptr);
    auto pointer = std::make_shared<PointTutorialPointer>();
    pointer->TutorialButtonTargetId = TutorialButtons::UnbubbleButton;
    pointer->IsArrow = true;
    pointer->NeedDelay = true;
    data.Pointer = std::move(pointer);
    return data;
}

// Completes the lesson instead of leaving it waiting for a click that cannot come.
// OnTutorialCompleted then runs as for any other ending.
void UnbubblingTutorial::Abandon(const std::string& why)
{
    engine::Log::Warning("Tutorial 'Unbubbling': " + why + "; it is completed");
    Complete();
}

engine::Task<> UnbubblingTutorial::Step1(UnbubblingTutorial* self, engine::CancellationToken token)
{
    self->LogFunnelTutorialEvent(std::string(step1ArgumentValue) + "_start");
    if (auto* input = self->Input())
        input->Lock();
    self->BeginStep();
    co_await engine::Delay(StepStartDelay, token, engine::TimeKind::Real);
    // The lesson may have been completed during the delay, and then nothing should be shown for
    // it.
    if (self->IsCompleted())
        co_return;
    if (!self->data_) {
        self->Abandon("there is no bubble to show");
        co_return;
    }
    self->stepData_ = self->StepData();
    if (auto* input = self->Input())
        input->SelectItemSlot(self->data_->BubbledItemPos);
    self->SetStepData(self->stepData_);
    auto* screen = self->Screen();
    if (!screen) {
        self->Abandon("there is no tutorial screen on the stack");
        co_return;
    }
    screen->ActivateTutorialStep(TutorialButtons::UnbubbleButton);
    ScreenHUD* game = nullptr;
    // The tutorial screen shares this stack, so the game screen is searched for at every depth and
    // not only on top.
    for (const auto& shown : self->services.navigation.Stack())
        if ((game = dynamic_cast<ScreenHUD*>(shown.Get())))
            break;
    if (!game || !game->quickInfoPanel) {
        self->Abandon("there is no game screen on the stack");
        co_return;
    }
    // One signal serves the background tap, the pop button and the completion. TrySetResult lets
    // the first of them win and ignores the later ones; the shared pointer keeps the signal alive
    // for the handlers.
    auto signal = std::make_shared<engine::TaskCompletionSource<bool>>();
    screen->TrackTutorialBackgroundClick(signal);
    self->popClicked_ = game->quickInfoPanel->UnbubbleSkipClicked.Subscribe([signal] { signal->TrySetResult(true); });
    // Any other ending of the lesson ends this wait too.
    auto ended = self->Completed.Subscribe([signal] { signal->TrySetResult(false); });
    // Runs beside this step. The first text was set above, so the refresh begins with a delay.
    self->Tasks().Run(UpdateTextAsync(self, token));
    const auto* bubble = self->data_->BubbleAbility();
    // The countdown is the longest the step waits: with 30 seconds left it goes on after 30 at the
    // latest, and with the bubble already gone the delay is 0.
    const double seconds = bubble ? static_cast<double>(bubble->SecondLeft()) : 0.0;
    co_await DelayOrSignal(seconds, signal, token);
    // The wait also ends when the lesson is destroyed; then nothing of it may be touched.
    if (token.IsCancellationRequested())
        co_return;
    self->textShouldUpdate_ = false;
    self->popClicked_.Reset();
    // Asked for again, since the screen found before the wait may have left the stack meanwhile.
    if (auto* overlay = self->Screen()) {
        overlay->UntrackTutorialBackgroundClick();
        overlay->DeactivateTutorialStep(TutorialButtons::UnbubbleButton);
    }
    self->Complete();
}

engine::Task<> UnbubblingTutorial::UpdateTextAsync(UnbubblingTutorial* self, engine::CancellationToken token)
{
    while (self->textShouldUpdate_) {
        co_await engine::Delay(TextRefreshInterval, token, engine::TimeKind::Real);
        // Checked after each delay, or the loop would write its text over the overlay once the
        // lesson has ended.
        if (self->IsCompleted())
            co_return;
        // The same step data: the screen keeps its arrow and shows the new text whole.
        self->stepData_.Text = GetBubbleText(self->data_ ? self->data_->BubbleAbility() : nullptr);
        self->SetStepData(self->stepData_);
    }
}

// Also reached through Abandon, so an abandoned lesson logs its end too. The subscription is made
// in Start: a lesson completed without being started logs neither a start nor an end.
void UnbubblingTutorial::OnTutorialCompleted()
{
    completed_.Reset();
    textShouldUpdate_ = false;
    popClicked_.Reset();
    LogFunnelTutorialEvent(std::string(step1ArgumentValue) + "_end");
}

} // namespace lumvale
