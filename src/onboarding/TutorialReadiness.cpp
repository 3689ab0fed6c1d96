/*
 * Puts readiness checks off to the next frame, lets a step's wait end early on a signal, and looks
 * up the screen on top of the navigation stack.
 */
#include "onboarding/TutorialReadiness.h"

#include "hud/ScreenHUD.h"
#include "platform/core/Awaitables.h"
#include "screenkit/INavigation.h"

#include <vector>

namespace lumvale {

NextFrameCheck::NextFrameCheck(std::function<void()> check)
    : check_(std::move(check))
{ }

void NextFrameCheck::Ask()
{
    if (pending_)
        return;
    pending_ = true;
    tasks_.Run(Run(this, tasks_.Token()));
}

void NextFrameCheck::Cancel()
{
    tasks_.Cancel();
    // A cancelled run does not reach the line that clears this flag, so without the reset Ask
    // would ignore later requests.
    pending_ = false;
}

engine::Task<> NextFrameCheck::Run(NextFrameCheck* self, engine::CancellationToken token)
{
    co_await engine::NextFrame(token);
    // The check may ask for the next frame again.
    self->pending_ = false;
    self->check_();
}

namespace {

// Drops the bool result, so that the signal can stand beside the delay in one list of tasks
// without a result.
engine::Task<> Signalled(engine::Task<bool> signal)
{
    co_await signal;
}

} // namespace

engine::Task<> DelayOrSignal(
    double seconds, std::shared_ptr<engine::TaskCompletionSource<bool>> signal, engine::CancellationToken token)
{
    std::vector<engine::Task<>> waits;
    waits.push_back(engine::Delay(seconds, token, engine::TimeKind::Real));
    waits.push_back(Signalled(signal->GetTask()));
    co_await engine::WhenAny(std::move(waits));
}

UIScreenWithoutIntent* TopScreen(const INavigation& navigation)
{
    const auto& stack = navigation.Stack();
    return stack.empty() ? nullptr : stack.back().Get();
}

ScreenHUD* GameScreenOnTop(const INavigation& navigation)
{
    return dynamic_cast<ScreenHUD*>(TopScreen(navigation));
}

} // namespace lumvale
