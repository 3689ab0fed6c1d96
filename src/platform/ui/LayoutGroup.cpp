/*
 * Measures and places the children of layout containers. Measuring goes up the tree:
 * GetLayoutSizes asks a group to Compute, which calls GetLayoutSizes for its children. Placing
 * goes one level down: Arrange divides the group's own current size among its direct children.
 * Width is handled before height throughout, because the height of wrapped text depends on its
 * width.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// An active group decides the sizes and the element's own graphic is then ignored. A layout
// element overrides either of them field by field.
LayoutSizes GetLayoutSizes(RectTransform& element, int axis)
{
    LayoutSizes sizes;
    const CanvasComponents& components = element.Components();
    if (auto* group = components.layoutGroup; group && group->IsActiveAndEnabled()) {
        sizes = group->Compute(axis);
    } else {
        if (auto* graphic = components.graphic; graphic && graphic->Enabled()) {
            const float preferred = axis == 0 ? graphic->PreferredWidth() : graphic->PreferredHeight();
            if (preferred >= 0)
                sizes.preferred = std::max(sizes.preferred, preferred);
        }
    }
    if (auto* element_ = components.layoutElement; element_ && element_->Enabled()) {
        const float min = axis == 0 ? element_->minWidth : element_->minHeight;
        const float preferred = axis == 0 ? element_->preferredWidth : element_->preferredHeight;
        const float flexible = axis == 0 ? element_->flexibleWidth : element_->flexibleHeight;
        // A negative field means not set and leaves the measured value in place, while 0 is a real
        // override.
        if (min >= 0)
            sizes.min = min;
        if (preferred >= 0)
            sizes.preferred = preferred;
        if (flexible >= 0)
            sizes.flexible = flexible;
    }
    // Keeps preferred at or above min, which Arrange relies on when it interpolates between them.
    // A preferred of 80 with a min of 100 becomes 100.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

RectTransform& LayoutGroup::Rect() const
{
    // The cast is unchecked, so a layout group must sit on an object whose transform is a
    // RectTransform.
    return static_cast<RectTransform&>(GetTransform());
}

// Refills one buffer kept by the group and returns a reference to it, so the contents last until
// the next call on the same group. Inactive children and those marked ignoreLayout take no space.
const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const
{
    auto& children = children_;
    children.clear();
    const Transform& self = GetTransform();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        auto* child = self.GetChild(i).AsRect();
        if (!child || !child->GetGameObject().ActiveSelf())
            continue;
        if (auto* element = child->Components().layoutElement; element && element->Enabled() && element->ignoreLayout)
            continue;
        children.push_back(child);
    }
    return children;
}

std::size_t LayoutGroup::CountLayoutChildren() const
{
    return LayoutChildren().size();
}

float LayoutGroup::AlignmentFraction(int axis) const
{
    // The alignment is read as a 3 by 3 grid in row order: index 5 gives 1 across (right) and 0.5
    // down (middle).
    const int index = static_cast<int>(childAlignment);
    if (axis == 0)
        return static_cast<float>(index % 3) * 0.5f;
    return static_cast<float>(index / 3) * 0.5f; // 0 upper, 0.5 middle, 1 lower
}

float LayoutGroup::OwnSize(const RectTransform& child, int axis) const
{
    // From its anchors and size delta: a child added since the last layout has no resolved rect
    // yet, and reading one would fix it at the default size.
    const float span
        = axis == 0 ? child.AnchorMax().x - child.AnchorMin().x : child.AnchorMax().y - child.AnchorMin().y;
    const float parent = axis == 0 ? Rect().Size().x : Rect().Size().y;
    // With anchors at 0 and 1 in a parent 200 wide and a size delta of -20, the child is 180 wide.
    // With both anchors at one point the delta alone is the size.
    return parent * span + (axis == 0 ? child.SizeDelta().x : child.SizeDelta().y);
}

// The vertical position is an inset from the top edge, so it grows downwards.
void LayoutGroup::Place(RectTransform& child, int axis, float position, float size)
{
    if (axis == 0)
        child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, position, size);
    else
        child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, position, size);
}

// Along the main axis the children and gaps add up; across it the largest child counts. With
// padding 5 on both sides, spacing 10 and preferred widths 50 and 70, a row prefers 140.
LayoutSizes HorizontalOrVerticalLayoutGroup::Compute(int axis)
{
    const auto& children = LayoutChildren();
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    LayoutSizes total { pad, pad, 0 };
    for (std::size_t i = 0; i < children.size(); ++i) {
        LayoutSizes child = GetLayoutSizes(*children[i], axis);
        // A child whose size the group does not control counts with its present size, fixed: min
        // equals preferred and nothing is flexible.
        if (!control) {
            const float size = OwnSize(*children[i], axis);
            child = { size, size, 0 };
        }
        if (axis == mainAxis_) {
            total.min += child.min + (i > 0 ? spacing : 0);
            total.preferred += child.preferred + (i > 0 ? spacing : 0);
            total.flexible += child.flexible;
        } else {
            total.min = std::max(total.min, child.min + pad);
            total.preferred = std::max(total.preferred, child.preferred + pad);
            total.flexible = std::max(total.flexible, child.flexible);
        }
    }
    return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange()
{
    const auto& children = LayoutChildren();
    const Vector2 size = Rect().Size();
    // Each axis is measured and placed in full before the next. A wrapped label's preferred height
    // reads its width, so heights measured before the widths were placed would be stale.
    for (int axis = 0; axis < 2; ++axis) {
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        const float start = axis == 0 ? padding.left : padding.top;
        const float available
            = (axis == 0 ? size.x - padding.left - padding.right : size.y - padding.top - padding.bottom);
        const float alignment = AlignmentFraction(axis);
        auto& sizes = sizes_;
        sizes.clear();
        for (auto* child : children) {
            LayoutSizes s = GetLayoutSizes(*child, axis);
            if (!control) {
                const float current = OwnSize(*child, axis);
                s = { current, current, 0 };
            }
            // Forced expansion gives every child a weight of at least 1; larger weights are kept.
            if (expand)
                s.flexible = std::max(s.flexible, 1.0f);
            sizes.push_back(s);
        }
        if (axis != mainAxis_) {
            for (std::size_t i = 0; i < children.size(); ++i) {
                // Across the main axis, a flexible child fills the available space and others keep
                // their preferred size within it. The upper bound is raised to min because
                // std::clamp requires it not to be below the lower one; a child with a large min
                // then overflows.
                const float childSize = control
                    ? (sizes[i].flexible > 0
                            ? std::max(available, sizes[i].min)
                            : std::clamp(sizes[i].preferred, sizes[i].min, std::max(available, sizes[i].min)))
                    : sizes[i].preferred;
                Place(*children[i], axis, start + (available - childSize) * alignment, childSize);
            }
            continue;
        }
        float minTotal = 0, preferredTotal = 0, flexibleTotal = 0;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const float gap = i > 0 ? spacing : 0;
            minTotal += sizes[i].min + gap;
            preferredTotal += sizes[i].preferred + gap;
            flexibleTotal += sizes[i].flexible;
        }
        // Between min and preferred the children shrink together; above preferred the extra space
        // goes to the flexible ones.
        float minToPreferred = 1;
        // With 100 available, a total min of 60 and a total preferred of 140, the factor is 0.5,
        // so a child between 20 and 60 gets 40. Below the total min the factor stays 0 and the
        // children overflow at their min sizes. The second test also avoids dividing by zero.
        if (available < preferredTotal && preferredTotal > minTotal)
            minToPreferred = std::clamp((available - minTotal) / (preferredTotal - minTotal), 0.0f, 1.0f);
        const float extra = control && flexibleTotal > 0 ? std::max(0.0f, available - preferredTotal) : 0;
        float used = 0;
        auto& childSizes = childSizes_;
        childSizes.assign(children.size(), 0.0f);
        for (std::size_t i = 0; i < children.size(); ++i) {
            float s = sizes[i].min + (sizes[i].preferred - sizes[i].min) * minToPreferred;
            // Shares the surplus by weight: 60 extra units with weights 1 and 2 become 20 and 40.
            if (flexibleTotal > 0)
                s += extra * sizes[i].flexible / flexibleTotal;
            childSizes[i] = s;
            used += s + (i > 0 ? spacing : 0);
        }
        // Alignment needs the total used, hence the separate pass for sizes. Overflowing children
        // start at the padding edge rather than at a negative offset.
        float position = start + std::max(0.0f, available - used) * alignment;
        for (std::size_t i = 0; i < children.size(); ++i) {
            Place(*children[i], axis, position, childSizes[i]);
            position += childSizes[i] + spacing;
        }
    }
}

void GridLayoutGroup::GridSize(int& columns, int& rows) const
{
    const int count = static_cast<int>(CountLayoutChildren());
    const float width = Rect().Size().x - padding.left - padding.right;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        // Integer division rounded up: 7 children in 3 columns need 3 rows.
        rows = (count + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = (count + rows - 1) / rows;
    } else {
        // Adding one spacing to the width makes up for the last column having no gap: width 320
        // with cells of 100 and spacing 10 gives 330 / 110, so 3 columns. The small constant keeps
        // an exact fit from being rounded down to one column less.
        columns = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = (count + columns - 1) / columns;
    }
    // A fixed row count with no children yields 0 columns, and Arrange divides by this number.
    columns = std::max(columns, 1);
}

LayoutSizes GridLayoutGroup::Compute(int axis)
{
    int columns = 1, rows = 1;
    GridSize(columns, rows);
    const int count = static_cast<int>(CountLayoutChildren());
    if (axis == 0) {
        // A flexible grid asks for a nearly square shape, so 7 children prefer 3 columns. Its min
        // is a single column.
        const int preferredColumns = constraint == Constraint::Flexible
            ? std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))))
            : columns;
        const float min = padding.left + padding.right + cellSize.x;
        const float preferred
            = padding.left + padding.right + preferredColumns * cellSize.x + (preferredColumns - 1) * spacing.x;
        return { min, std::max(min, preferred), 0 };
    }
    // The row count comes from GridSize, which in flexible mode uses the current width, so the
    // width must be set first.
    const float height = padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return { height, height, 0 };
}

void GridLayoutGroup::Arrange()
{
    const auto& children = LayoutChildren();
    int columns = 1, rows = 1;
    GridSize(columns, rows);
    // With 2 children in 5 possible columns, only the 2 filled ones count, so alignment centers
    // what is visible.
    const int usedColumns = std::min(columns, static_cast<int>(children.size()));
    const Vector2 size = Rect().Size();
    const float blockWidth = usedColumns * cellSize.x + std::max(0, usedColumns - 1) * spacing.x;
    const float blockHeight = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    const float left = padding.left + (size.x - padding.left - padding.right - blockWidth) * AlignmentFraction(0);
    const float top = padding.top + (size.y - padding.top - padding.bottom - blockHeight) * AlignmentFraction(1);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Cells fill row by row, even when the row count is the fixed one. Every child gets the
        // cell size, whatever it prefers.
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        Place(*children[i], 0, left + column * (cellSize.x + spacing.x), cellSize.x);
        Place(*children[i], 1, top + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

// Sizes the element itself from its own content. The horizontal axis goes first, so a text height
// is measured at the fitted width; an unconstrained axis is left untouched.
void ContentSizeFitter::Apply()
{
    auto& rect = static_cast<RectTransform&>(GetTransform());
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained)
            continue;
        const LayoutSizes sizes = GetLayoutSizes(rect, axis);
        rect.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
            mode == FitMode::MinSize ? sizes.min : sizes.preferred);
    }
}

} // namespace engine
