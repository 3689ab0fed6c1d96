/*
 * Scrolls a content rectangle behind a view by dragging, by inertia and by springing back from the
 * edges. The drag handlers place the content from where the drag began, while LateUpdate samples
 * the drag's speed and carries the motion on after release. CalculateOffset supplies the
 * correction that brings content back to the view's edges, and both paths use it. Moves made here
 * go through SetContentPosition, which resolves the content at once and reports the new position.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/FrameLoop.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Damps a pull past the edge so that it approaches the view size without reaching it, keeping its
// sign. A pull of 100 in a view of 200 gives (1 - 1 / 1.275) x 200, about 43.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0)
        return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step reached or passed the target; snapping to it and stopping prevents
    // swinging around the edge.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0;
    }
    return output;
}

float DeltaTime()
{
    if (auto* loop = FrameLoop::TryCurrent())
        return loop->GetClock().DeltaTime();
    // Without a frame loop no time passes, and LateUpdate then skips both motion and speed
    // sampling.
    return 0;
}

} // namespace

RectTransform& ScrollRect::View() const
{
    if (RectTransform* view = viewport.Get())
        return *view;
    // With no viewport set, this object is the view itself, so its transform must be a
    // RectTransform.
    return static_cast<RectTransform&>(GetTransform());
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    RectTransform* target = content.Get();
    if (!target || movementType == MovementType::Unrestricted)
        return { 0, 0 };
    const Rect view = View().GetRect();
    const Vector3 p = target->LocalPosition();
    const Rect r = target->GetRect();
    // The delta is a move not yet made, which lets callers test a position first. The content's
    // bounds are in its parent's space and are compared directly with the view's rectangle, so the
    // two must share coordinates.
    Vector2 min { p.x + r.x + delta.x, p.y + r.y + delta.y };
    Vector2 max { min.x + r.width, min.y + r.height };
    Vector2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical))
            continue;
        const float viewMin = axis == 0 ? view.x : view.y;
        const float viewMax = axis == 0 ? view.XMax() : view.YMax();
        const float lo = axis == 0 ? min.x : min.y;
        const float hi = axis == 0 ? max.x : max.y;
        float o = 0;
        if (hi - lo <= viewMax - viewMin) {
            // Content smaller than the view: keep its top (or left) edge at the view's.
            o = axis == 0 ? viewMin - lo : viewMax - hi;
        } else if (lo > viewMin) {
            // A gap on the near side: a view from -50 to 50 with content from 10 to 210 gives -60,
            // which closes it.
            o = viewMin - lo;
        } else if (hi < viewMax) {
            o = viewMax - hi;
        }
        (axis == 0 ? offset.x : offset.y) = o;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position)
{
    RectTransform* target = content.Get();
    if (!target)
        return;
    Vector2 current = target->AnchoredPosition();
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    if (position == current)
        return;
    target->SetAnchoredPosition(position);
    // Resolve at once so bounds read in the same frame are current.
    if (auto* parent = target->ParentRect())
        target->Resolve(parent->GetRect());
    // Recorded before the callback so that LateUpdate does not report the same move again.
    reportedPosition_ = position;
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    if (!IsActiveAndEnabled() || !content)
        return;
    dragging_ = true;
    // The lower bound keeps the division in OnDrag away from zero.
    dragScale_ = std::max(data.canvasScale, 0.0001f);
    pointerStart_ = data.position;
    contentStart_ = content->AnchoredPosition();
    velocity = { 0, 0 };
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    if (!dragging_ || !content)
        return;
    // Measured from the start of the drag, so rounding and edge corrections do not build up
    // between events. A move of 100 pixels at scale 2 is 50 canvas units.
    const Vector2 pointerDelta = (data.position - pointerStart_) / dragScale_;
    Vector2 position = contentStart_ + pointerDelta;
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = View().GetRect().Size();
        // The offset has already put the content on the edge; subtracting the damped value lets it
        // out again by a smaller amount. An offset of -100 in a view of 200 leaves it about 43
        // past the edge.
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    // The velocity is kept, so LateUpdate can glide on from it.
    dragging_ = false;
}

void ScrollRect::LateUpdate()
{
    RectTransform* target = content.Get();
    if (!target)
        return;
    const float dt = DeltaTime();
    const Vector2 offset = CalculateOffset({ 0, 0 });
    if (!dragging_ && dt > 0 && (offset != Vector2 { 0, 0 } || velocity != Vector2 { 0, 0 })) {
        Vector2 position = target->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? velocity.x : velocity.y;
            float& p = axis == 0 ? position.x : position.y;
            const float o = axis == 0 ? offset.x : offset.y;
            if (movementType == MovementType::Elastic && o != 0) {
                float speed = v;
                p = SmoothDamp(p, p + o, speed, elasticity, dt);
                v = std::abs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // Raising the rate to the elapsed time makes the slowdown independent of frame
                // rate: at a rate of 0.1, a speed of 1000 is 100 after one second, however many
                // frames that took.
                v *= std::pow(decelerationRate, dt);
                if (std::abs(v) < 1)
                    v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The glide may have crossed an edge during this step, so the new position is tested
            // again before it is applied.
            const Vector2 clamp = CalculateOffset(position - target->AnchoredPosition());
            position = position + clamp;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        const Vector2 current = target->AnchoredPosition();
        const Vector2 newVelocity = (current - previousPosition_) / dt;
        // Blends the samples to smooth out jerky input: at a frame time of 0.02 a new sample
        // weighs 0.2, and from 0.1 upwards it replaces the old value.
        const float t = std::min(1.0f, dt * 10);
        velocity = velocity + (newVelocity - velocity) * t;
    }
    previousPosition_ = target->AnchoredPosition();
    // Catches moves that did not come through SetContentPosition, such as a direct change of the
    // anchored position.
    if (previousPosition_ != reportedPosition_) {
        reportedPosition_ = previousPosition_;
        onValueChanged.Invoke(NormalizedPosition());
    }
}

Vector2 ScrollRect::NormalizedPosition()
{
    RectTransform* target = content.Get();
    if (!target)
        return { 0, 0 };
    const Rect view = View().GetRect();
    const Vector3 p = target->LocalPosition();
    const Rect r = target->GetRect();
    Vector2 result;
    const float spanX = r.width - view.width;
    const float spanY = r.height - view.height;
    // 0 means the left edges meet and 1 the right ones. View x -50 and width 100, content width
    // 300 with its left edge at -150: 100 / 200 = 0.5. Content that fits gives 0, which also
    // avoids dividing by zero.
    result.x = spanX > 0 ? std::clamp((view.x - (p.x + r.x)) / spanX, 0.0f, 1.0f) : 0;
    result.y = spanY > 0 ? std::clamp((view.y - (p.y + r.y)) / spanY, 0.0f, 1.0f) : 0;
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    RectTransform* target = content.Get();
    if (!target)
        return;
    const Rect view = View().GetRect();
    const Vector3 p = target->LocalPosition();
    const Rect r = target->GetRect();
    const Vector2 current = target->AnchoredPosition();
    Vector2 next = current;
    if (r.width > view.width)
        next.x += (view.x - position.x * (r.width - view.width)) - (p.x + r.x);
    if (r.height > view.height)
        next.y += (view.y - position.y * (r.height - view.height)) - (p.y + r.y);
    SetContentPosition(next);
}

} // namespace engine
