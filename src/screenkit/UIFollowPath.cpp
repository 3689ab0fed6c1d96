/*
 * Bakes a path from the control points and moves the target to its place at `time` on each update.
 * While enabled, a change reported by a control point rebuilds the path and places the target at
 * once.
 */
#include "screenkit/UIFollowPath.h"

#include "platform/ui/RectTransform.h"

namespace lumvale {

void UIFollowPath::Awake()
{
    path_.PixelsPerUnit = pixelsPerUnit;
}

void UIFollowPath::OnEnable()
{
    // Points added to the list later are not listened to until the next enable.
    subscriptions_.clear();
    for (auto* point : controlPoints_)
        if (point)
            subscriptions_.push_back(point->OnChanged.Subscribe([this] { UpdatePath(); }));
    UpdatePath();
}

void UIFollowPath::OnDisable()
{
    subscriptions_.clear();
}

void UIFollowPath::UpdatePath()
{
    path_.Clear();
    for (auto* point : controlPoints_)
        if (point)
            path_.AddPoint(
                point->GetTransform().Position(), point->GlobalInHandlePosition(), point->GlobalOutHandlePosition());
    UpdateTarget();
}

void UIFollowPath::Update()
{
    UpdateTarget();
}

void UIFollowPath::UpdateTarget()
{
    if (!target)
        return;
    auto* rect = target->AsRect();
    // The step is measured in local space: going from x 10 to 25 adds 15 to the anchored x.
    const engine::Vector3 before = target->LocalPosition();
    target->SetPosition(path_.Interpolate(time));
    if (!rect)
        return;
    // The layout pass places a rect from its anchored position: move that by the same step.
    const engine::Vector3 after = target->LocalPosition();
    rect->SetAnchoredPosition(rect->AnchoredPosition() + engine::Vector2 { after.x - before.x, after.y - before.y });
}

} // namespace lumvale
