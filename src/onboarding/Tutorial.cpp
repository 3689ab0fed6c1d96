/*
 * Runs the part of a lesson's life that the tutorials share: finding the overlay and the input
 * controller, restoring the stored step, pausing hints and finishing once. Start prepares this
 * state before a subclass shows anything; the subclass then calls BeginStep as a step appears and
 * Complete at the end. Progress is written to the player model along the way, while listeners
 * follow through the three events.
 */
#include "onboarding/Tutorial.h"

#include "board/PlayerModel.h"
#include "hud/ScreenHUD.h"
#include "onboarding/HintManager.h"
#include "onboarding/TutorialScreen.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "screenkit/INavigation.h"
#include "shell/GameEvents.h"
#include "shell/MergeEventLog.h"

#include <string>

namespace lumvale {

namespace {

// Takes the flag by pointer because it must be read after the delay, not when the wait is started.
// The tutorial's tasks_ member is declared after completed_ and so is destroyed before it.
engine::Task<> WaitThen(
    const bool* completed, double seconds, std::function<void()> onFinish, engine::CancellationToken token)
{
    co_await engine::Delay(seconds, token, engine::TimeKind::Real);
    if (!*completed)
        onFinish();
}

} // namespace

Tutorial::Tutorial(TutorialServices services)
    : services(std::move(services))
{ }

void Tutorial::LoadStepIndex()
{
    stepIndex_ = services.playerModel.GetTutorialStep(Type());
}

void Tutorial::Start()
{
    tutorialScreen_.Reset();
    inputController_.Reset();
    for (const auto& screen : services.navigation.Stack()) {
        if (auto* overlay = dynamic_cast<TutorialScreen*>(screen.Get())) {
            tutorialScreen_ = overlay;
            break;
        }
    }
    // Start carries on without the overlay, so Screen() can return null and steps have to check
    // it.
    if (!tutorialScreen_)
        engine::Log::Error("Can't find tutorial screen in navigation stack");
    for (const auto& screen : services.navigation.Stack()) {
        if (auto* game = dynamic_cast<ScreenHUD*>(screen.Get())) {
            inputController_ = game->inputController;
            break;
        }
    }
    LoadStepIndex();
    if (stepIndex_ == -1) {
        stepIndex_ = 0;
        services.playerModel.SetTutorialStep(Type(), 0);
    }
    // Pausing comes before the range check because Complete() resumes the hints; the other way
    // round they would stay paused after an early completion.
    services.hintManager.PauseAllHints();
    // The step comes with the cloud save: one this tutorial has not got would leave an overlay
    // with nothing to do.
    if (stepIndex_ < 0 || stepIndex_ > LastStepIndex()) {
        engine::Log::Warning("Tutorial '" + std::string(ToString(Type())) + "' has no step "
            + std::to_string(stepIndex_) + "; it is completed");
        Complete();
    }
}

void Tutorial::WaitStep(float waitTime, std::function<void()> onFinish)
{
    tasks_.Run(WaitThen(&completed_, waitTime, std::move(onFinish), tasks_.Token()));
}

void Tutorial::Complete()
{
    if (completed_)
        return;
    // Set before any callback runs, so a listener that calls Complete() again returns at the guard
    // above.
    completed_ = true;
    ClearWaitForTutorialStartParams();
    if (auto* input = inputController_.Get())
        input->ClearRestrictions();
    services.playerModel.CompleteTutorial(Type());
    services.hintManager.ResumeAllHints();
    // Fired last: listeners find the completion stored and the hints resumed.
    Completed.Invoke();
}

void Tutorial::RaiseReadyToStartEvent(bool isReady)
{
    // Listeners hear of changes only; repeating the current state raises no event.
    if (isReady == isReadyToStart_)
        return;
    isReadyToStart_ = isReady;
    ReadyToStart.Invoke(*this, isReady);
}

void Tutorial::SetStepData(TutorialStepData stepData)
{
    StepDataUpdated.Invoke(stepData);
}

void Tutorial::LogFunnelTutorialEvent(const std::string& argumentValue)
{
    LogMergeEvent(UserFunnelEvent("Tutorial", argumentValue, services.funnelTime ? services.funnelTime() : 0));
}

void Tutorial::BeginStep()
{
    // Stored before the increment. With stepIndex_ at 2 the save gets 2 and memory moves to 3, so
    // an interrupted run repeats step 2 instead of skipping it.
    services.playerModel.SetTutorialStep(Type(), stepIndex_);
    ++stepIndex_;
}

} // namespace lumvale
