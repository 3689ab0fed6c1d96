/*
 * Raises OnChanged when the point's position or a handle changes, so that a listening path can
 * rebuild. LateUpdate compares the position with the last one noted, while the handle setters
 * report at once.
 */
#include "screenkit/UIFollowPathControlPoint.h"

#include "platform/scene/Transform.h"

#include <cmath>

namespace lumvale {

namespace {

// Equal within a hundred-thousandth of a unit.
bool Moved(engine::Vector3 a, engine::Vector3 b)
{
    const engine::Vector3 d = a - b;
    return engine::Vector3::Dot(d, d) >= 1e-10f;
}

} // namespace

void UIFollowPathControlPoint::Awake()
{
    cachedPosition_ = GetTransform().Position();
}

engine::Vector3 UIFollowPathControlPoint::GlobalInHandlePosition() const
{
    return GetTransform().Position() + inHandle_;
}

engine::Vector3 UIFollowPathControlPoint::GlobalOutHandlePosition() const
{
    return GetTransform().Position() + outHandle_;
}

void UIFollowPathControlPoint::SetInHandle(engine::Vector3 handle)
{
    inHandle_ = handle;
    // Both handles are set before the event, because a listener may read the pair.
    outHandle_ = -handle;
    OnChanged.Invoke();
}

void UIFollowPathControlPoint::SetOutHandle(engine::Vector3 handle)
{
    outHandle_ = handle;
    inHandle_ = -handle;
    OnChanged.Invoke();
}

void UIFollowPathControlPoint::LateUpdate()
{
    const engine::Vector3 position = GetTransform().Position();
    // The cached position stays put on tiny steps, so slow drift adds up until it is reported.
    if (!Moved(position, cachedPosition_))
        return;
    cachedPosition_ = position;
    OnChanged.Invoke();
}

} // namespace lumvale
