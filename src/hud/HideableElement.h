#pragma once

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/scene/Component.h"

#include <memory>

namespace lumvale {

// An element shown and hidden by its open, idle and close clips.
class HideableElement : public engine::Component {
public:
    std::shared_ptr<engine::AnimationClip> offAnimation;
    std::shared_ptr<engine::AnimationClip> openAnimation;
    std::shared_ptr<engine::AnimationClip> closeAnimation;
    std::shared_ptr<engine::AnimationClip> idleAnimation; // optional
    // The state it starts in.
    bool currentlyVisible = false;

    // Nothing when already in that state.
    void SetVisible(bool visible);
    // Opens, idles and closes in one go; counts as hidden at once.
    void ShowThenHide();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Animation* player_ = nullptr;
};

} // namespace lumvale
