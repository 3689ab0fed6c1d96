/*
 * Runs a screen's open and close animations by setting an animator trigger and then polling until
 * the expected state is reached. Opening looks the animator up and keeps it for the close.
 */
#include "screenkit/UIScreenWithoutIntent.h"

#include "platform/anim/Animator.h"
#include "platform/core/Awaitables.h"
#include "platform/scene/GameObject.h"
#include "screenkit/INavigation.h"

namespace lumvale {

UIScreenWithoutIntent::UIScreenWithoutIntent() = default;

UIScreenWithoutIntent::~UIScreenWithoutIntent() = default;

bool UIScreenWithoutIntent::StateIs(std::string_view a, std::string_view b) const
{
    const auto state = animController->GetCurrentAnimatorStateInfo();
    // An empty second name is left out of the comparison.
    return state.shortNameHash == engine::StringToHash(a)
        || (!b.empty() && state.shortNameHash == engine::StringToHash(b));
}

engine::Task<> UIScreenWithoutIntent::StartOpenAnimation()
{
    animController = GetComponent<engine::Animator>();
    if (!animController)
        co_return;
    animController->SetTrigger(AnimControllerTriggerOpen);
    // One step at once, so the first frame drawn already shows the start of the open clip.
    animController->Advance(0);
    // Close ends the wait too, since a screen told to close while still opening may never be seen
    // in Idle.
    while (!StateIs(AnimControllerStateIdle, AnimControllerStateClose)) {
        co_await engine::Delay(AnimationPollSeconds, tasks_.Token());
    }
}

engine::Task<> UIScreenWithoutIntent::StartCloseAnimation()
{
    if (!animController)
        co_return;
    animController->SetTrigger(AnimControllerTriggerClose);
    while (!StateIs(AnimControllerStateOff)) {
        co_await engine::Delay(AnimationPollSeconds, tasks_.Token());
    }
}

engine::Task<> UIScreenWithoutIntent::SkipOpenAnimation()
{
    return engine::Task<>::CompletedTask();
}

void UIScreenWithoutIntent::Close()
{
    // The pop runs in the screen's own task scope and is not waited for; without a navigation
    // nothing happens.
    if (Navigation)
        tasks_.Run(Navigation->Pop(true));
}

void UIScreenWithoutIntent::OnAndroidBackPressed()
{
    if (AndroidBackClosesScreen)
        Close();
}

} // namespace lumvale
