#pragma once

#include "platform/render/Input.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RectTransform;

// A root of drawing and raycasting. Nested canvases draw inside their parent canvas unless they
// override sorting, in which case they sort on their own by layer and order.
class Canvas : public Component {
public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    const std::string& SortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The canvas whose draw order this one follows: itself when root or overriding, else its parent's.
    Canvas* SortingCanvas();
    // Screen pixels per canvas unit, from the root's scaler; a nested canvas reads its root's, so
    // one made after the root's last layout pass draws at the same scale.
    float ScaleFactor() const;
    RectTransform& Rect() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    std::string sortingLayer_ = "Default";
    float scaleFactor_ = 1;
    int registration_ = 0;
    CanvasComponentToken token_;
};

// Scales a root canvas so that the reference resolution fits the screen.
class CanvasScaler : public Component {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    Vector2 referenceResolution { 1080, 1920 };
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0; // 0: width, 1: height (MatchWidthOrHeight only)

    float ScaleFactorFor(const ScreenMetrics& screen) const;
};

// Alpha and interaction for a whole subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

private:
    CanvasComponentToken token_;
};

// Lets the pointer reach the graphics of its canvas; switch it off (SetEnabled(false)) to make the
// canvas ignore input.
class GraphicRaycaster : public Component { };

// A clipping rectangle for everything under it.
class RectMask : public Component {
    CanvasComponentToken token_;
};

} // namespace engine
