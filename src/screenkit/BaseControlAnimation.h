#pragma once

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string_view>

namespace lumvale {

// Plays a control's designer-made looks (pressed, normal, enabled, disabled) on the clip player of
// its object. The look is set again each time the control is shown.
class BaseControlAnimation : public engine::Component {
public:
    std::shared_ptr<engine::AnimationClip> activeStateAnimation;
    std::shared_ptr<engine::AnimationClip> normalStateAnimation;
    std::shared_ptr<engine::AnimationClip> disabledAnimation;
    std::shared_ptr<engine::AnimationClip> enabledAnimation;

    void PlayClip(const std::shared_ptr<engine::AnimationClip>& clip);
    void PlayInteractableLook();
    // Shows one frame of a clip without playing it.
    void SampleAnimation(std::string_view clipName, float normalizedTime);
    virtual void SetupInitialState() = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The control's own interactable flag.
    virtual bool ControlInteractable() const = 0;
    // Plays the enabled or disabled look, as the control is then, once `seconds` of frame time have passed.
    void PlayInteractableLookAfter(float seconds);
    void SampleAtEnd(const std::shared_ptr<engine::AnimationClip>& clip);
    void SampleInteractableLook();

    engine::Animation* animationComponent = nullptr;
    bool initialized = false;

private:
    engine::TaskScope routines_;
};

} // namespace lumvale
