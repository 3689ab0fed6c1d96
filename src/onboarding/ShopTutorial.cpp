/*
 * Waits for the game screen to load with the shop unlocked, then runs a one-step lesson that
 * points an arrow at the shop button. The navigation events feed OnScreenPushed, which raises or
 * withdraws readiness; Start drops those subscriptions and hands the rest to the Step coroutine.
 * Step waits on one completion source shared by the navigation event, the bottom bar and a timer,
 * and the first of them to finish it ends the lesson. Complete in the base class then fires
 * Completed, which logs the end event.
 */
#include "onboarding/ShopTutorial.h"

#include "board/PlayerModel.h"
#include "board/PlayerSave.h"
#include "hud/ScreenHUD.h"
#include "hud/TutorialButtons.h"
#include "hud/UIBottomBar.h"
#include "onboarding/TutorialScreen.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/Handle.h"
#include "screenkit/INavigation.h"
#include "screenkit/IShopScreen.h"

namespace lumvale {

namespace {

// The source is held by value, so it lives as long as this task. TrySetResult leaves a source that
// has already been finished as it is, so a late timer changes nothing.
engine::Task<> CompleteAfter(
    std::shared_ptr<engine::TaskCompletionSource<bool>> source, double seconds, engine::CancellationToken token)
{
    co_await engine::Delay(seconds, token, engine::TimeKind::Real);
    source->TrySetResult(false);
}

} // namespace

ShopTutorial::ShopTutorial(TutorialServices services)
    : Tutorial(std::move(services))
    , Step1AutoCompleteTime(5.0)
{
    auto& navigation = this->services.navigation;
    screenPushed_ = navigation.ScreenPushed.Subscribe([this](UIScreenWithoutIntent* s) { OnScreenPushed(s); });
    screenResumed_ = navigation.ScreenResumed.Subscribe([this](UIScreenWithoutIntent* s) { OnScreenPushed(s); });
}

void ShopTutorial::OnScreenPushed(UIScreenWithoutIntent* screen)
{
    if (!services.playerModel.IsGatedFeatureUnlocked(GatedFeature::Shop))
        return;
    // Drops the load subscription of the screen shown before, so its late load cannot report
    // readiness while another screen is in front.
    gameScreenLoaded_.Reset();
    auto* game = dynamic_cast<ScreenHUD*>(screen);
    if (!game) {
        RaiseReadyToStartEvent(false);
        return;
    }
    // Only a load counts: a game screen shown again after a popup has loaded already.
    gameScreenLoaded_ = game->Loaded.Subscribe([this] {
        gameScreenLoaded_.Reset();
        RaiseReadyToStartEvent(true);
    });
}

void ShopTutorial::StopWatching()
{
    screenPushed_.Reset();
    screenResumed_.Reset();
    gameScreenLoaded_.Reset();
}

void ShopTutorial::Start()
{
    // Comes first, so that screens pushed during the lesson, the shop included, no longer alter
    // readiness.
    StopWatching();
    Tutorial::Start();
    // The base completes the tutorial at once when the stored step is out of range, such as 1
    // where the last step is 0. Completed has fired by then, so no end event is logged for a
    // lesson that showed nothing.
    if (IsCompleted())
        return;
    completed_ = Completed.Subscribe([this] { OnCompleted(); });
    if (stepIndex_ != 0) {
        Complete();
        return;
    }
    Tasks().Run(Step(this, Tasks().Token()));
}

void ShopTutorial::OnCompleted()
{
    completed_.Reset();
    LogFunnelTutorialEvent(std::string(Step1ArgumentValue) + "_end");
}

engine::Task<> ShopTutorial::Step(ShopTutorial* self, engine::CancellationToken token)
{
    self->LogFunnelTutorialEvent(std::string(Step1ArgumentValue) + "_start");
    // Stores step 0 and moves stepIndex_ to 1, so a run cut off from here on shows this step
    // again.
    self->BeginStep();
    TutorialStepData data;
    data.TutorialObjectId = TutorialButtons::Shop;
    data.Text = "You can find items, gems & more in the shop!";
    auto pointer = std::make_shared<PointTutorialPointer>();
    pointer->TutorialButtonTargetId = TutorialButtons::Shop;
    pointer->IsArrow = true;
    pointer->NeedDelay = true;
    data.Pointer = std::move(pointer);
    self->SetStepData(std::move(data));
    if (auto* screen = self->Screen())
        screen->ActivateTutorialStep(TutorialButtons::Shop);
    if (auto* input = self->Input())
        input->Lock();
    // Held as a handle and read again after the wait, since the bar may be gone by the time the
    // coroutine resumes.
    engine::Handle<UIBottomBar> bar;
    for (const auto& screen : self->services.navigation.Stack())
        if (auto* game = dynamic_cast<ScreenHUD*>(screen.Get()); game && !bar)
            bar = game->bottomBar;
    auto source = std::make_shared<engine::TaskCompletionSource<bool>>();
    // Either shop design ends the step; the lobby button's tracking stops below, once.
    auto shopPushed = self->services.navigation.ScreenPushed.Subscribe([source](UIScreenWithoutIntent* pushed) {
        if (dynamic_cast<IShopScreen*>(pushed))
            source->TrySetResult(true);
    });
    if (auto* live = bar.Get())
        live->TrackMetagameClick(source);
    // The timer's scope is a local of the step, so it lasts no longer than the step itself.
    engine::TaskScope timer;
    timer.Run(CompleteAfter(source, self->Step1AutoCompleteTime, token));
    co_await source->GetTask();
    shopPushed.Reset();
    // Runs after a timeout as well as after a click, so the bar does not go on tracking for a
    // finished step.
    if (auto* live = bar.Get())
        live->ClearMetagameTrack();
    if (auto* screen = self->Screen())
        screen->DeactivateTutorialStep(TutorialButtons::Shop);
    self->Complete();
}

} // namespace lumvale
