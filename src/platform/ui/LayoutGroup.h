#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace engine {

class RectTransform;

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// Overrides the sizes a layout group reads for this element; negative values leave a size unset.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

private:
    CanvasComponentToken token_;
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Sizes of an element along one axis (0 horizontal, 1 vertical), from its layout element, its
// layout group or its graphic.
LayoutSizes GetLayoutSizes(RectTransform& element, int axis);

// Places the active children of its object; the layout pass runs it after resolving its rectangle.
class LayoutGroup : public Component {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    virtual LayoutSizes Compute(int axis) = 0;
    virtual void Arrange() = 0;

protected:
    // Active children that take part, in sibling order; the list is reused between calls.
    const std::vector<RectTransform*>& LayoutChildren() const;
    std::size_t CountLayoutChildren() const;
    RectTransform& Rect() const;
    float AlignmentFraction(int axis) const;
    static void Place(RectTransform& child, int axis, float position, float size);
    // The size a child the group does not size gives itself along the axis.
    float OwnSize(const RectTransform& child, int axis) const;

private:
    mutable std::vector<RectTransform*> children_;
    CanvasComponentToken token_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    LayoutSizes Compute(int axis) override;
    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis)
        : mainAxis_(mainAxis)
    { }

private:
    int mainAxis_;
    std::vector<LayoutSizes> sizes_;
    std::vector<float> childSizes_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup()
        : HorizontalOrVerticalLayoutGroup(0)
    { }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup()
        : HorizontalOrVerticalLayoutGroup(1)
    { }
};

// Fixed-size cells, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize { 100, 100 };
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    LayoutSizes Compute(int axis) override;
    void Arrange() override;
    // Columns and rows for the current width and child count.
    void GridSize(int& columns, int& rows) const;
};

// Sizes its own rectangle to its content before the rectangle is resolved.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Apply();

private:
    CanvasComponentToken token_;
};

} // namespace engine
