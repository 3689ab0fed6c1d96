#pragma once

#include "platform/render/Rect.h"
#include "platform/scene/Transform.h"

#include <cstdint>

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask;

// The canvas components of one object (the first of each kind), as the layout, draw and raycast
// walks read them every frame.
struct CanvasComponents {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    LayoutElement* layoutElement = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

// A member of every canvas component kind above: making or destroying one (subclasses included,
// whatever they override) makes every rect transform look its components up again.
class CanvasComponentToken {
public:
    CanvasComponentToken();
    ~CanvasComponentToken();
    CanvasComponentToken(const CanvasComponentToken&) = delete;
    CanvasComponentToken& operator=(const CanvasComponentToken&) = delete;
};

// A transform placed inside its parent's rectangle: each edge is an offset from an anchor, and
// an anchor is a fraction of the parent's size (edge = offset + anchor x parent size).
// Setters only mark the transform dirty; UISystem::Layout() resolves every dirty one once per frame.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform()
        : Transform(this)
    { }
    ~RectTransform() override;

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);

    // Lower-left corner relative to the lower-left anchor, upper-right relative to the upper-right one.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Sets the size along one axis keeping the anchors (as RectTransform.SetSizeWithCurrentAnchors).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors both ends to one parent edge, placing the edge at inset with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Stretches to the parent's rectangle with no offsets.
    void Stretch();

    // The resolved rectangle in local space (relative to the pivot); valid after a layout pass.
    Rect GetRect() const { return rect_; }
    Vector2 Size() const { return rect_.Size(); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // Resolves this rectangle against the parent's resolved one and places the transform.
    // Returns true when the rectangle or position changed.
    bool Resolve(const Rect& parentRect);
    static Rect ResolveRect(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
        Vector2 sizeDelta, const Rect& parentRect, Vector2* localPosition);

    bool IsDirty() const { return dirty_; }
    void MarkDirty();
    // Changes with every resolve that moved or resized the rectangle.
    std::uint64_t Revision() const { return revision_; }
    RectTransform* ParentRect() const;
    // This object's canvas components. A lookup costs a dynamic_cast per component and kind, so
    // the answer is kept until a canvas component is made or destroyed anywhere.
    const CanvasComponents& Components() const;

protected:
    void OnTransformParentChanged() override;
    void OnTransformChildrenChanged() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 anchorMin_ { 0.5f, 0.5f };
    Vector2 anchorMax_ { 0.5f, 0.5f };
    Vector2 pivot_ { 0.5f, 0.5f };
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_ { 100, 100 };
    Rect rect_ { -50, -50, 100, 100 };
    bool dirty_ = true;
    std::uint64_t revision_ = 1;
    mutable CanvasComponents components_;
    mutable std::uint64_t componentsRevision_ = 0;
};

} // namespace engine
