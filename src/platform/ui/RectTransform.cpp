/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle inside the parent's, and
 * tells the UI system when that work is due again. Setters store a value and set the dirty flag;
 * Resolve later computes the rectangle from the parent's resolved one, so a parent has to be
 * resolved before its children. Until then rect_ keeps its last resolved values, which the world
 * corners and SetSizeWithCurrentAnchors read. A counter shared by all rect transforms tells them
 * when their cached canvas components are out of date.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UISystem.h"

namespace engine {

namespace {

// Starts at 1 while a transform's own copy starts at 0, so the first Components() call does a
// lookup.
std::uint64_t canvasComponentsRevision = 1;

} // namespace

CanvasComponentToken::CanvasComponentToken()
{
    ++canvasComponentsRevision;
}

CanvasComponentToken::~CanvasComponentToken()
{
    // Counting destruction as well stops the next Components() call from handing out a cached
    // pointer to the component that is gone.
    ++canvasComponentsRevision;
}

const CanvasComponents& RectTransform::Components() const
{
    if (componentsRevision_ != canvasComponentsRevision) {
        const GameObject& object = GetGameObject();
        components_ = { object.GetComponent<Graphic>(), object.GetComponent<Canvas>(),
            object.GetComponent<CanvasGroup>(), object.GetComponent<RectMask>(), object.GetComponent<LayoutGroup>(),
            object.GetComponent<LayoutElement>(), object.GetComponent<ContentSizeFitter>() };
        componentsRevision_ = canvasComponentsRevision;
    }
    return components_;
}

void RectTransform::MarkDirty()
{
    dirty_ = true;
    UISystem::NotifyLayoutChanged();
}

void RectTransform::SetAnchorMin(Vector2 value)
{
    if (anchorMin_ == value)
        return;
    anchorMin_ = value;
    MarkDirty();
}

void RectTransform::SetAnchorMax(Vector2 value)
{
    if (anchorMax_ == value)
        return;
    anchorMax_ = value;
    MarkDirty();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void RectTransform::SetPivot(Vector2 value)
{
    if (pivot_ == value)
        return;
    pivot_ = value;
    MarkDirty();
}

RectTransform::~RectTransform()
{
    // SetAnchoredPosition hands this object to the UI system by reference, so the system is told
    // before the object goes away.
    UISystem::ForgetMoved(*this);
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    if (anchoredPosition_ == value)
        return;
    // Stored even when the flag is already set: the pending resolve reads the newest value, so no
    // second notification is sent.
    anchoredPosition_ = value;
    // A move alone (an animation's) keeps the rect's size, so it need not lay the screen out again.
    if (!dirty_) {
        dirty_ = true;
        UISystem::NotifyMoved(*this);
    }
}

void RectTransform::SetSizeDelta(Vector2 value)
{
    if (sizeDelta_ == value)
        return;
    sizeDelta_ = value;
    MarkDirty();
}

Vector2 RectTransform::OffsetMin() const
{
    return { anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y };
}

Vector2 RectTransform::OffsetMax() const
{
    return { anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y) };
}

void RectTransform::SetOffsetMin(Vector2 value)
{
    // Moves the lower-left corner while the upper-right one stays put: the size shrinks by the
    // offset and the position takes the share above the pivot. With pivot 0.5, size 100 and
    // position 0, going from -50 to -30 gives size 80 and position 10, so the upper edge is still
    // 10 + 40 = 50.
    const Vector2 offset = value - OffsetMin();
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(anchoredPosition_ + Vector2 { offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y) });
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    const Vector2 offset = value - OffsetMax();
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(anchoredPosition_ + Vector2 { offset.x * pivot_.x, offset.y * pivot_.y });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int i = static_cast<int>(axis);
    const auto* parent = ParentRect();
    const float parentSize = parent ? (i == 0 ? parent->rect_.width : parent->rect_.height) : 0;
    Vector2 delta = sizeDelta_;
    const float anchorSpan = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    (i == 0 ? delta.x : delta.y) = size - parentSize * anchorSpan;
    // The anchors already contribute their span of the parent, so the delta holds just the rest.
    // In a parent 400 wide with anchors 0 and 1, a size of 300 stores -100. The parent's size is
    // the last resolved one, and without a parent rectangle it counts as 0.
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    // Right and top are the far ends because y points up; there the inset is measured back towards
    // the negative side.
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_, position = anchoredPosition_;
    if (horizontal) {
        min.x = max.x = anchor;
        delta.x = size;
        // The anchored position is the pivot's, not the edge's, so the part of the size between
        // them is added. Right edge, inset 10, size 100, pivot 0.5: -10 - 50 = -60, which puts the
        // edge at -10.
        position.x = fromEnd ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        min.y = max.y = anchor;
        delta.y = size;
        position.y = fromEnd ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    SetAnchors(min, max);
    SetSizeDelta(delta);
    SetAnchoredPosition(position);
}

void RectTransform::Stretch()
{
    SetAnchors({ 0, 0 }, { 1, 1 });
    SetSizeDelta({ 0, 0 });
    SetAnchoredPosition({ 0, 0 });
}

Rect RectTransform::ResolveRect(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
    Vector2 sizeDelta, const Rect& parentRect, Vector2* localPosition)
{
    const Vector2 offsetMin { anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y };
    const Vector2 offsetMax { offsetMin.x + sizeDelta.x, offsetMin.y + sizeDelta.y };
    const Vector2 min { parentRect.x + anchorMin.x * parentRect.width + offsetMin.x,
        parentRect.y + anchorMin.y * parentRect.height + offsetMin.y };
    const Vector2 max { parentRect.x + anchorMax.x * parentRect.width + offsetMax.x,
        parentRect.y + anchorMax.y * parentRect.height + offsetMax.y };
    const Vector2 size = max - min;
    // The corners are in the parent's local space, and the pivot point between them becomes the
    // local position. Parent x -200 and width 400, anchors 0 and 1, size delta -100, pivot 0.5,
    // position 0: the edges are -150 and 150, the pivot point is 0 and the returned rectangle has
    // x -150 and width 300.
    const Vector2 pivotPoint { min.x + size.x * pivot.x, min.y + size.y * pivot.y };
    if (localPosition)
        *localPosition = pivotPoint;
    return { -size.x * pivot.x, -size.y * pivot.y, size.x, size.y };
}

bool RectTransform::Resolve(const Rect& parentRect)
{
    Vector2 position;
    const Rect rect = ResolveRect(anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_, parentRect, &position);
    dirty_ = false;
    const Vector3 local = LocalPosition();
    // Comparing with the transform's actual position also catches one that was set directly, which
    // is then put back to the resolved place. The z coordinate is kept, as the layout has no say
    // in it.
    const bool changed = !(rect == rect_) || local.x != position.x || local.y != position.y;
    rect_ = rect;
    if (changed) {
        SetLocalPosition({ position.x, position.y, local.z });
        ++revision_;
    }
    return changed;
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const
{
    const Matrix4x4 matrix = LocalToWorldMatrix();
    corners[0] = matrix.MultiplyPoint({ rect_.x, rect_.y, 0 });
    corners[1] = matrix.MultiplyPoint({ rect_.x, rect_.YMax(), 0 });
    corners[2] = matrix.MultiplyPoint({ rect_.XMax(), rect_.YMax(), 0 });
    corners[3] = matrix.MultiplyPoint({ rect_.XMax(), rect_.y, 0 });
}

RectTransform* RectTransform::ParentRect() const
{
    const Transform* parent = Parent();
    return parent ? parent->AsRect() : nullptr;
}

void RectTransform::OnTransformParentChanged()
{
    MarkDirty();
}

void RectTransform::OnTransformChildrenChanged()
{
    // A change among the children leaves this rectangle's own inputs alone, so a layout is
    // requested without setting the dirty flag.
    UISystem::NotifyLayoutChanged();
}

void RectTransform::OnEnable()
{
    UISystem::NotifyLayoutChanged();
}

void RectTransform::OnDisable()
{
    UISystem::NotifyLayoutChanged();
}

} // namespace engine
