#pragma once

#include "hud/IHintable.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/scene/Component.h"

#include <memory>

namespace lumvale {

// A designer-placed hint target: queues its start clip on a hint and plays its stop clip when the
// hint is withdrawn, while its object is active.
class HintableObject final : public engine::Component, public IHintable {
public:
    engine::Animation* animation = nullptr;
    std::shared_ptr<engine::AnimationClip> startHintAnimation;
    std::shared_ptr<engine::AnimationClip> stopHintAnimation;

    void Hint(const HintData& data) override;
    void StopHint(const HintData& data) override;
};

} // namespace lumvale
