/*
 * Waits for full reputation on a suitable screen, then leads the player through three linked
 * steps. Before the run, the reputation, screen and reward handlers report through Announce, which
 * raises the ready event. Start drops those listeners, and from then on each step subscribes to
 * the event that moves it on: the popup pushed, its button clicked, another screen resumed.
 * Completion releases the step listeners and logs the end.
 */
#include "onboarding/LevelUpTutorial.h"

#include "board/PlayerModel.h"
#include "hud/IMetagameLobby.h"
#include "hud/LevelInfoPopup.h"
#include "hud/LevelUpScreen.h"
#include "hud/ScreenHUD.h"
#include "hud/TutorialButtons.h"
#include "onboarding/TutorialScreen.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/INavigation.h"

namespace lumvale {

LevelUpTutorial::LevelUpTutorial(TutorialServices services)
    : Tutorial(std::move(services))
{
    SetWaitForTutorialStartParams();
    // Made after the start-up: the screen on top was shown before this could hear of it. Whatever
    // it makes ready is announced a frame later, once the queue has this tutorial.
    if (auto* top = TopScreen(this->services.navigation))
        OnScreenChanged(top);
}

void LevelUpTutorial::SetWaitForTutorialStartParams()
{
    reputationUpdated_ = services.playerModel.ReputationUpdated.Subscribe(
        [this](std::int32_t, std::int32_t) { OnReputationUpdated(); });
    auto& navigation = services.navigation;
    screenPushed_ = navigation.ScreenPushed.Subscribe([this](UIScreenWithoutIntent* s) { OnScreenChanged(s); });
    screenResumed_ = navigation.ScreenResumed.Subscribe([this](UIScreenWithoutIntent* s) { OnScreenChanged(s); });
    orderTaskCompleted_ = services.album.OrderTaskCompleted.Subscribe([this](OrderTask&) { OnOrderTaskCompleted(); });
    orderTaskRewardCompleted_
        = services.album.OrderTaskRewardCompleted.Subscribe([this](OrderTask&) { OnOrderTaskRewardCompleted(); });
}

// The pending frame check has to go along with the listeners, or a ready event asked for just
// before Start would be raised during the run.
void LevelUpTutorial::ClearWaitForTutorialStartParams()
{
    reputationUpdated_.Reset();
    screenPushed_.Reset();
    screenResumed_.Reset();
    orderTaskCompleted_.Reset();
    orderTaskRewardCompleted_.Reset();
    lobbyLoaded_.Reset();
    readiness_.Cancel();
}

bool LevelUpTutorial::AbleToLevelUp() const
{
    // A progress of 0.99 gives false; 1.0 and anything above it give true, so reputation past the
    // threshold still counts.
    return services.playerModel.ReputationProgress() >= 1.0f;
}

bool LevelUpTutorial::CurrentScreenSuitsForLevelup(const UIScreenWithoutIntent* screen) const
{
    // A null screen fails the cast and so does not suit. From an order task's completion until its
    // reward is done the game screen does not suit either, which keeps this check from announcing
    // the lesson over the reward.
    return dynamic_cast<const ScreenHUD*>(screen) && !orderTaskRewardInProgress_;
}

void LevelUpTutorial::Announce(bool ready)
{
    // The positive answer is not raised here. The callback of readiness_ reads AbleToLevelUp again
    // when it fires, so progress lost in between comes out as not ready.
    if (ready) {
        readiness_.Ask();
        return;
    }
    // Cancelled along with the negative answer, or a check asked for earlier could still fire
    // after it.
    readiness_.Cancel();
    RaiseReadyToStartEvent(false);
}

// Acts only when a suitable game screen is on top of the stack. Otherwise the change announces
// nothing, and the next lobby or game screen shown reads the progress afresh.
void LevelUpTutorial::OnReputationUpdated()
{
    const auto& stack = services.navigation.Stack();
    if (!stack.empty() && CurrentScreenSuitsForLevelup(stack.back().Get()))
        Announce(AbleToLevelUp());
}

void LevelUpTutorial::OnScreenChanged(UIScreenWithoutIntent* screen)
{
    if (auto* lobby = dynamic_cast<IMetagameLobby*>(screen)) {
        // Drops the wait on a lobby shown earlier, so at most one lobby load is listened for.
        lobbyLoaded_.Reset();
        // A lobby shown again after a screen above it closed has loaded already.
        if (lobby->IsLoaded()) {
            Announce(AbleToLevelUp());
        } else {
            lobbyLoaded_ = lobby->Loaded.Subscribe([this] {
                lobbyLoaded_.Reset();
                Announce(AbleToLevelUp());
            });
        }
    }
    if (CurrentScreenSuitsForLevelup(screen))
        Announce(AbleToLevelUp());
}

void LevelUpTutorial::OnOrderTaskCompleted()
{
    orderTaskRewardInProgress_ = true;
}

void LevelUpTutorial::OnOrderTaskRewardCompleted()
{
    orderTaskRewardInProgress_ = false;
    const auto& stack = services.navigation.Stack();
    // Reputation and game screen events during the reward were passed over, so the check is
    // repeated here. Without it, reputation filled meanwhile would wait for the next such event.
    if (!stack.empty() && CurrentScreenSuitsForLevelup(stack.back().Get()))
        Announce(AbleToLevelUp());
}

void LevelUpTutorial::Start()
{
    // Goes first, so that screens changing during the run no longer raise ready events.
    ClearWaitForTutorialStartParams();
    Tutorial::Start();
    completed_ = Completed.Subscribe([this] { OnTutorialCompleted(); });
    if (!IsCompleted())
        ResolveCurrentStep();
}

void LevelUpTutorial::ResolveCurrentStep()
{
    // The popup a later step needs is gone with the run that showed it.
    stepIndex_ = 0;
    StartStep1();
}

TutorialStepData LevelUpTutorial::PointAt(const char* target, const char* text, float anchor) const
{
    TutorialStepData data;
    data.TutorialObjectId = target;
    data.Text = text;
    data.TextAnchor = anchor;
    auto pointer = std::make_shared<PointTutorialPointer>();
    pointer->TutorialButtonTargetId = target;
    pointer->NeedDelay = true;
    data.Pointer = std::move(pointer);
    return data;
}

void LevelUpTutorial::StartStep1()
{
    LogFunnelTutorialEvent(std::string(step1ArgumentValue) + "_start");
    BeginStep();
    auto data = PointAt(TutorialButtons::ReputationButton, step1Text, Step1TextAnchorPosition);
    if (auto* input = Input())
        input->Lock();
    SetStepData(std::move(data));
    if (auto* screen = Screen())
        screen->ActivateTutorialStep(TutorialButtons::ReputationButton);
    // Kept apart from screenPushed_, which Start has already released; this one looks only for the
    // level popup.
    stepScreenPushed_
        = services.navigation.ScreenPushed.Subscribe([this](UIScreenWithoutIntent* s) { OnScreenPushed(s); });
}

void LevelUpTutorial::OnScreenPushed(UIScreenWithoutIntent* screen)
{
    auto* popup = dynamic_cast<LevelInfoPopup*>(screen);
    if (!popup)
        return;
    if (auto* overlay = Screen())
        overlay->DeactivateTutorialStep(TutorialButtons::ReputationButton);
    // Released before step 2, so another popup pushed later cannot start that step again.
    stepScreenPushed_.Reset();
    StartStep2(*popup);
}

void LevelUpTutorial::StartStep2(LevelInfoPopup& popup)
{
    if (auto* input = Input())
        input->Lock();
    BeginStep();
    SetStepData(PointAt(TutorialButtons::LevelUpButton, step2Text, Step2TextAnchorPosition));
    if (auto* screen = Screen())
        screen->ActivateTutorialStep(TutorialButtons::LevelUpButton);
    // The popup is used only to subscribe here; no reference to it is kept for the later steps.
    levelUpClicked_ = popup.LevelUpClicked.Subscribe([this] {
        levelUpClicked_.Reset();
        OnLevelUpClicked();
    });
}

void LevelUpTutorial::OnLevelUpClicked()
{
    if (auto* screen = Screen())
        screen->DeactivateTutorialStep(TutorialButtons::LevelUpButton);
    StartStep3();
}

void LevelUpTutorial::StartStep3()
{
    // Nothing over the level-up screen while it runs.
    TutorialStepData data;
    data.TextAnchor = Step3TextAnchorPosition;
    SetStepData(std::move(data));
    // The closing of the level-up screen shows as the screen beneath it resuming, so this step
    // waits for a resume and not for a push.
    stepScreenResumed_ = services.navigation.ScreenResumed.Subscribe(
        [this](UIScreenWithoutIntent* s) { OnWaitForEndOfLevelUpScreen(s); });
}

void LevelUpTutorial::OnWaitForEndOfLevelUpScreen(UIScreenWithoutIntent* screen)
{
    // The level-up screen itself can resume when something above it closes. That is not its end,
    // so the wait goes on.
    if (dynamic_cast<LevelUpScreen*>(screen))
        return;
    stepScreenResumed_.Reset();
    BeginStep();
    Complete();
}

// The tutorial can end in any step, so the listeners of all steps are released here, whether or
// not they are still set.
void LevelUpTutorial::OnTutorialCompleted()
{
    completed_.Reset();
    stepScreenPushed_.Reset();
    levelUpClicked_.Reset();
    stepScreenResumed_.Reset();
    LogFunnelTutorialEvent(std::string(step1ArgumentValue) + "_end");
}

} // namespace lumvale
