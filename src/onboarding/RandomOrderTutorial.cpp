/*
 * Becomes ready on a game screen once a random order has been presented, then points at that
 * order's button for a limited time. Screen changes drive the ready event, while the creation of
 * an order presenter only sets the flag they read. Start drops those listeners and runs the step
 * as a coroutine, which waits for a timeout, a background click or another ending before it cleans
 * up and completes.
 */
#include "onboarding/RandomOrderTutorial.h"

#include "hud/ScreenHUD.h"
#include "hud/TutorialButtons.h"
#include "onboarding/TutorialReadiness.h"
#include "onboarding/TutorialScreen.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "screenkit/INavigation.h"

namespace lumvale {

RandomOrderTutorial::RandomOrderTutorial(TutorialServices services)
    : Tutorial(std::move(services))
{
    SetWaitForTutorialStartParams();
    // Made after the start-up: the screen on top was shown before this could hear of it. Whatever
    // it makes ready is announced a frame later, once the queue has this tutorial.
    if (auto* top = TopScreen(this->services.navigation))
        OnScreenChanged(top);
}

void RandomOrderTutorial::SetWaitForTutorialStartParams()
{
    auto& navigation = services.navigation;
    screenPushed_ = navigation.ScreenPushed.Subscribe([this](UIScreenWithoutIntent* s) { OnScreenChanged(s); });
    screenResumed_ = navigation.ScreenResumed.Subscribe([this](UIScreenWithoutIntent* s) { OnScreenChanged(s); });
    // The presenters are optional; without them there is no creation event to listen to.
    if (services.orderPresenters)
        orderPresenterCreated_ = services.orderPresenters->OrderPresenterCreated.Subscribe(
            [this](OrderType type) { OnOrderPresenterCreated(type); });
}

void RandomOrderTutorial::ClearWaitForTutorialStartParams()
{
    screenPushed_.Reset();
    screenResumed_.Reset();
    orderPresenterCreated_.Reset();
    readiness_.Cancel();
}

void RandomOrderTutorial::OnOrderPresenterCreated(OrderType orderType)
{
    // Only notes the fact and raises nothing. The flag is read a frame after a game screen is
    // shown.
    if (orderType == OrderType::Random)
        expertShowed_ = true;
}

void RandomOrderTutorial::OnScreenChanged(const UIScreenWithoutIntent* screen)
{
    // Drops an announcement still pending from an earlier screen, or it could report ready after
    // this screen has reported not ready.
    readiness_.Cancel();
    if (!dynamic_cast<const ScreenHUD*>(screen)) {
        RaiseReadyToStartEvent(false);
        return;
    }
    readiness_.Run(AnnounceAfterFrame(this, readiness_.Token()));
}

engine::Task<> RandomOrderTutorial::AnnounceAfterFrame(RandomOrderTutorial* self, engine::CancellationToken token)
{
    co_await engine::NextFrame(token);
    // The flag is read after the wait, so a random order presented within that frame still counts.
    self->RaiseReadyToStartEvent(self->expertShowed_);
}

void RandomOrderTutorial::Start()
{
    ClearWaitForTutorialStartParams();
    Tutorial::Start();
    completed_ = Completed.Subscribe([this] { OnTutorialCompleted(); });
    if (!IsCompleted())
        ResolveCurrentStep();
}

void RandomOrderTutorial::ResolveCurrentStep()
{
    // The lesson has a single step, so a run entered at any other index completes at once.
    if (stepIndex_ == 0)
        Tasks().Run(StartStep1(this, Tasks().Token()));
    else
        Complete();
}

engine::Task<> RandomOrderTutorial::StartStep1(RandomOrderTutorial* self, engine::CancellationToken token)
{
    self->LogFunnelTutorialEvent(std::string(step1ArgumentValue) + "_start");
    if (auto* input = self->Input())
        input->Lock();
    self->BeginStep();
    TutorialStepData data;
    data.TutorialObjectId = TutorialButtons::RandomOrderButton;
    data.Text = step1Text;
    auto pointer = std::make_shared<PointTutorialPointer>();
    pointer->TutorialButtonTargetId = TutorialButtons::RandomOrderButton;
    pointer->IsArrow = true;
    pointer->Direction = PointPointerDirection::PointingLeft;
    pointer->NeedDelay = true;
    data.Pointer = std::move(pointer);
    self->SetStepData(std::move(data));
    auto* screen = self->Screen();
    if (!screen) {
        engine::Log::Warning("Tutorial 'Random': there is no tutorial screen on the stack; it is completed");
        self->Complete();
        co_return;
    }
    screen->ActivateTutorialStep(TutorialButtons::RandomOrderButton);
    // Shared between the overlay, the Completed listener and the wait below, so it has to live
    // until the last of them lets go of it.
    auto signal = std::make_shared<engine::TaskCompletionSource<bool>>();
    screen->TrackTutorialBackgroundClick(signal);
    // Any other ending of the lesson ends this wait too.
    auto ended = self->Completed.Subscribe([signal] { signal->TrySetResult(false); });
    // Ends at the first of the timeout, the click and the completion. The result is not read, so
    // it makes no difference which of them came.
    co_await DelayOrSignal(autoCloseTimeSecs, signal, token);
    // The wait also ends when the lesson is destroyed; then nothing of it may be touched.
    if (token.IsCancellationRequested())
        co_return;
    // Asked for again, because the screen found before the wait may have left the stack meanwhile.
    if (auto* overlay = self->Screen()) {
        overlay->UntrackTutorialBackgroundClick();
        overlay->DeactivateTutorialStep(TutorialButtons::RandomOrderButton);
    }
    self->Complete();
}

void RandomOrderTutorial::OnTutorialCompleted()
{
    completed_.Reset();
    LogFunnelTutorialEvent(std::string(step1ArgumentValue) + "_end");
}

} // namespace lumvale
