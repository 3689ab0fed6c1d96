#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/core/Event.h"

#include <cstdint>

namespace lumvale {

// Attached to states of an animator: turns their enter and exit into events with the state's
// short-name hash.
class AnimationStateHook : public engine::StateMachineBehaviour {
public:
    engine::Event<std::int32_t> OnStateEntered;
    engine::Event<std::int32_t> OnStateExited;

    void OnStateEnter(engine::Animator&, std::int32_t shortNameHash) override { OnStateEntered.Invoke(shortNameHash); }
    void OnStateExit(engine::Animator&, std::int32_t shortNameHash) override { OnStateExited.Invoke(shortNameHash); }
};

} // namespace lumvale
