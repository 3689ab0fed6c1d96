#include "screenkit/ScreenObject.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <utility>

namespace lumvale {

engine::GameObject& CreateScreenObject(std::string name, engine::Transform& parent, bool animated)
{
    auto& object = engine::GameObject::Create(std::move(name), &parent);
    object.AddComponent<engine::RectTransform>().Stretch();
    object.AddComponent<engine::CanvasGroup>();
    if (animated)
        object.AddComponent<engine::Animator>().controller = engine::AnimatorController::Load("Screen");
    return object;
}

} // namespace lumvale
