/*
 * Relays the state changes of all hooks on one animator through a single pair of events, holding
 * its subscriptions from enable to disable.
 */
#include "screenkit/AnimationStateEventEmitter.h"

#include "platform/scene/GameObject.h"

namespace lumvale {

void AnimationStateEventEmitter::OnEnable()
{
    if (!animController)
        animController = GetComponent<engine::Animator>();
    // Cleared before the animator check, so no hook of an earlier enable stays listed and none is
    // subscribed twice.
    subscriptions_.clear();
    stateBehaviours_.clear();
    if (!animController)
        return;
    stateBehaviours_ = animController->GetBehaviours<AnimationStateHook>();
    for (auto* hook : stateBehaviours_) {
        subscriptions_.push_back(
            hook->OnStateEntered.Subscribe([this](std::int32_t hash) { OnStateEntered.Invoke(hash); }));
        subscriptions_.push_back(
            hook->OnStateExited.Subscribe([this](std::int32_t hash) { OnStateExited.Invoke(hash); }));
    }
}

void AnimationStateEventEmitter::OnDisable()
{
    subscriptions_.clear();
}

} // namespace lumvale
