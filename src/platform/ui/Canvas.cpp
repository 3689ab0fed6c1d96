/*
 * Ties canvases to the UI system and answers questions about their nesting by climbing the
 * transform parents. Enabling registers a canvas and disabling unregisters it, both skipped when
 * there is no current system. Scale comes from the outermost canvas, while sorting stops at the
 * nearest one that overrides it. The scaler turns a screen size into a scale factor.
 */
#include "platform/ui/Canvas.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::Awake()
{
    // Rect() casts the object's transform to RectTransform without a check and relies on this.
    GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable()
{
    if (auto* system = UISystem::Current())
        system->Register(*this);
}

void Canvas::OnDisable()
{
    if (auto* system = UISystem::Current())
        system->Unregister(*this);
}

namespace {

// The object's first canvas; a rect transform keeps it at hand, which spares the walks up the
// hierarchy a dynamic_cast per component.
Canvas* CanvasOn(const Transform& transform)
{
    if (const RectTransform* rect = transform.AsRect())
        return rect->Components().canvas;
    return transform.GetComponent<Canvas>();
}

Canvas* CanvasAbove(const Transform& transform)
{
    for (const Transform* t = transform.Parent(); t; t = t->Parent()) {
        if (Canvas* canvas = CanvasOn(*t))
            return canvas;
    }
    return nullptr;
}

} // namespace

bool Canvas::IsRootCanvas() const
{
    return !CanvasAbove(GetTransform());
}

float Canvas::ScaleFactor() const
{
    const Canvas* root = this;
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        // No early exit: a later hit is further up, so the outermost canvas wins.
        if (const Canvas* canvas = CanvasOn(*t))
            root = canvas;
    }
    return root->scaleFactor_;
}

Canvas* Canvas::RootCanvas()
{
    Canvas* root = this;
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (Canvas* canvas = CanvasOn(*t))
            root = canvas;
    }
    return root;
}

Canvas* Canvas::SortingCanvas()
{
    Canvas* canvas = this;
    // For root A, overriding child B and grandchild C, C climbs to B and stops there.
    while (!canvas->overrideSorting_) {
        Canvas* above = CanvasAbove(canvas->GetTransform());
        if (!above)
            break;
        canvas = above;
    }
    return canvas;
}

RectTransform& Canvas::Rect() const
{
    return static_cast<RectTransform&>(GetTransform());
}

float CanvasScaler::ScaleFactorFor(const ScreenMetrics& screen) const
{
    const float sx = static_cast<float>(screen.width) / referenceResolution.x;
    const float sy = static_cast<float>(screen.height) / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        // For 1080x2400 against 1080x1920 the ratios are 1 and 1.25. Taking 1 keeps the whole
        // reference area visible; Shrink takes 1.25.
        return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
        return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    const float logWidth = std::log2(sx), logHeight = std::log2(sy);
    // Blending logarithms treats halving and doubling as equal steps: ratios 0.5 and 2 at a match
    // of 0.5 give 1, not 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

} // namespace engine
