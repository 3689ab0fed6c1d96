#pragma once

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>

namespace engine {
class Transform;
}

namespace lumvale {

// Placed on view templates: adds the tutorial target components its flags ask for, with one id,
// when the view is told to.
class TutorialComponentsCreator final : public engine::Component {
public:
    bool addHighlightComponent = false;
    bool addPointableComponent = false;
    bool addClickableComponent = false;
    std::string tutorialPointerId;
    engine::Animation* highlightAnimation = nullptr;
    std::shared_ptr<engine::AnimationClip> highlightAnimationClip;
    std::shared_ptr<engine::AnimationClip> highlightAnimationOffClip;
    engine::Transform* pointerTransform = nullptr;

    // In the order highlight, pointable, clickable.
    void CreateCompponents();
};

} // namespace lumvale
