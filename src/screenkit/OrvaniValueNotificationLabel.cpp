/*
 * Writes a signed change on a label and switches the component's animation between its off, open
 * and close clips, all through Play.
 */
#include "screenkit/OrvaniValueNotificationLabel.h"

#include "platform/scene/GameObject.h"

#include <string>

namespace lumvale {

void OrvaniValueNotificationLabel::Awake()
{
    hasCloseAnimation_ = closeAnimation != nullptr;
    animationComponent_ = GetComponent<engine::Animation>();
    // Keeps the component from starting a clip by itself, so the off clip played below sets the
    // first look.
    if (animationComponent_)
        animationComponent_->playAutomatically = false;
    Play(offAnimation);
}

void OrvaniValueNotificationLabel::ShowValue(std::int64_t value)
{
    if (value == 0)
        return;
    if (label) {
        label->color = value < 0 ? negativeColour : positiveColour;
        label->SetText(value < 0 ? std::to_string(value) : "+" + std::to_string(value));
    }
    Play(openAnimation);
}

void OrvaniValueNotificationLabel::HideValue()
{
    if (hasCloseAnimation_)
        Play(closeAnimation);
}

void OrvaniValueNotificationLabel::Play(const std::shared_ptr<engine::AnimationClip>& clip)
{
    if (!animationComponent_ || !clip)
        return;
    animationComponent_->Stop();
    // Clips are told apart by name, so a second clip with a name already present is not added.
    if (!animationComponent_->HasClip(clip->name))
        animationComponent_->AddClip(clip, clip->name);
    animationComponent_->Play(clip->name);
}

} // namespace lumvale
