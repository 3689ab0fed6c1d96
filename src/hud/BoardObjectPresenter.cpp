/*
 * Runs an overlay's show, idle and hide clips around one visibility flag. The calls only start
 * clips and may leave a follow-up in routine_; Update waits until no clip plays and then carries
 * it out. An overlay without a clip player still changes its flag, and its follow-up comes on the
 * next Update.
 */
#include "hud/BoardObjectPresenter.h"

#include "hud/AnimationExtensions.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace lumvale {

void BoardObjectPresenter::Initialize()
{
    animation_ = GetComponent<engine::Animation>();
    if (animation_ && hideAnimation)
        AnimationExtensions::SkipToNormalizedPositionOfAnimationClip(*animation_, hideAnimation, 1);
}

void BoardObjectPresenter::Place(engine::Transform& parent)
{
    GetTransform().SetParent(&parent, false);
}

void BoardObjectPresenter::Show(engine::Transform& parent)
{
    Place(parent);
    Show();
}

void BoardObjectPresenter::Show()
{
    // A repeated call must not restart the clips of an overlay that is already visible.
    if (isVisible_)
        return;
    isVisible_ = true;
    if (!animation_)
        return;
    animation_->Stop();
    if (showAnimation)
        AnimationExtensions::PlayAnimationClip(*animation_, showAnimation);
    // Queued, not played, so that it follows the show clip instead of replacing it.
    if (idleAnimation)
        AnimationExtensions::QueueAnimationClip(*animation_, idleAnimation);
}

void BoardObjectPresenter::Hide()
{
    if (!isVisible_)
        return;
    isVisible_ = false;
    if (!animation_)
        return;
    animation_->Stop();
    if (hideAnimation)
        AnimationExtensions::PlayAnimationClip(*animation_, hideAnimation);
}

void BoardObjectPresenter::ShowThenHide(engine::Transform& parent)
{
    // Placed before the visibility check, so an overlay that is already visible still moves to the
    // new parent, but gets no new hide.
    Place(parent);
    if (isVisible_)
        return;
    Show();
    routine_ = Routine::ShowThenHide;
}

void BoardObjectPresenter::HideThenDestroy()
{
    // Does nothing when already hidden; Update then destroys the object as soon as no clip plays.
    Hide();
    routine_ = Routine::HideThenDestroy;
}

void BoardObjectPresenter::Update()
{
    if (routine_ == Routine::None || (animation_ && animation_->IsPlaying()))
        return;
    // Cleared before acting, so the follow-up runs once.
    const auto routine = routine_;
    routine_ = Routine::None;
    if (routine == Routine::ShowThenHide)
        Hide();
    else
        engine::Destroy(GetGameObject());
}

} // namespace lumvale
