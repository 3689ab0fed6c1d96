/*
 * Adds up to three tutorial components to its own object, all with the same id. It does not look
 * for existing ones, so a second call would add them again.
 */
#include "hud/TutorialComponentsCreator.h"

#include "hud/TutorialObject.h"
#include "platform/scene/GameObject.h"

namespace lumvale {

void TutorialComponentsCreator::CreateCompponents()
{
    auto& object = GetGameObject();
    if (addHighlightComponent)
        object.AddComponent<TutorialHighlight>().Init(
            tutorialPointerId, highlightAnimation, highlightAnimationClip, highlightAnimationOffClip);
    if (addPointableComponent)
        object.AddComponent<TutorialPointable>().Init(tutorialPointerId, pointerTransform);
    if (addClickableComponent)
        object.AddComponent<TutorialClickable>().Init(tutorialPointerId);
}

} // namespace lumvale
