#include "platform/ui/Canvas.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::Awake()
{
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

bool Canvas::IsRootCanvas() const
{
    const Transform* parent = GetTransform().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

float Canvas::ScaleFactor() const
{
    const Canvas* root = this;
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (const auto* canvas = t->GetComponent<Canvas>())
            root = canvas;
    }
    return root->scaleFactor_;
}

Canvas* Canvas::RootCanvas()
{
    Canvas* root = this;
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (auto* canvas = t->GetComponent<Canvas>())
            root = canvas;
    }
    return root;
}

Canvas* Canvas::SortingCanvas()
{
    if (overrideSorting_ || IsRootCanvas())
        return this;
    return GetTransform().Parent()->GetComponentInParent<Canvas>(true)->SortingCanvas();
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
        return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
        return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    const float logWidth = std::log2(sx), logHeight = std::log2(sy);
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

} // namespace engine
