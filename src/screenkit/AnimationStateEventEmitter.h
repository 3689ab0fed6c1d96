#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "screenkit/AnimationStateHook.h"

#include <cstdint>
#include <vector>

namespace lumvale {

// Raises the enter and exit of every hooked state of an animator as its own events.
class AnimationStateEventEmitter : public engine::Component {
public:
    // None: the animator on the same object.
    engine::Animator* animController = nullptr;
    engine::Event<std::int32_t> OnStateEntered;
    engine::Event<std::int32_t> OnStateExited;

    engine::Animator* AnimController() const { return animController; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<AnimationStateHook*> stateBehaviours_;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace lumvale
