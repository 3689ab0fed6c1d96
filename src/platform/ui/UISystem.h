#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/Input.h"
#include "platform/render/Rect.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Handle.h"
#include "platform/ui/PointerEvents.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class GameObject;
class IWorldView;
class RectTransform;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr; // the sorting canvas
    int sortingLayer = 0;
    int sortingOrder = 0;
};

// The canvas user interface of one screen: lays out dirty rect transforms once per frame, turns
// pointer input into events through the canvases' raycasters and builds the frame's draw list.
// The newest living UISystem is Current(); canvases register with it while enabled.
class UISystem {
public:
    UISystem(IFontProvider& fonts, ScreenMetrics screen);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    static UISystem* Current();
    // Something that affects layout changed; the next Layout() runs a pass.
    static void NotifyLayoutChanged();
    // Only the anchored position of this rect changed: unless a layout group places it, the next
    // Layout() resolves it alone when nothing else changed.
    static void NotifyMoved(RectTransform& rect);
    static void ForgetMoved(RectTransform& rect);

    IFontProvider& Fonts() const { return fonts_; }
    const ScreenMetrics& Screen() const { return screen_; }
    void SetScreen(ScreenMetrics screen);
    // Pointer movement, in screen pixels, before a press becomes a drag.
    float dragThreshold = 10;

    // One layout pass when anything changed since the last; returns whether it ran.
    bool Layout();
    std::int64_t LayoutPassCount() const { return layoutPasses_; }

    // Handles this frame's pointer events (screen pixels, y down as the backends give them).
    void ProcessInput(const Input& input);
    void ProcessPointer(const PointerEvent& event);
    // Every hit at a screen point (pixels, y up), topmost first; blocked hits are left out.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

    // Lays out and draws every canvas and every enabled Renderer (sprites, particles): a renderer
    // below an enabled camera's culling root through that camera, any other through the world view
    // when one is given. Canvases and renderers sort together by DrawOrder: sorting
    // layer, then order; at an equal layer and order renderers draw below canvases, and each kind
    // keeps its enable order.
    void BuildDrawList(DrawList& list, const IWorldView* world = nullptr);
    // Canvases that sort on their own, in draw order.
    std::vector<Canvas*> SortedCanvases();

private:
    friend class Canvas;
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        // Weak copies of the data's objects as the last event left them: an object destroyed since
        // (a list row replaced under a living canvas) is forgotten before the next event reads it.
        std::array<Handle<GameObject>, 5> held;
    };
    struct Hit {
        Graphic* graphic;
        Canvas* canvas;
    };
    // Something that sorts on its own in the draw list: a sorting canvas or a world renderer.
    struct DrawRoot {
        DrawOrder order;
        Canvas* canvas;
        Renderer* renderer;
        const IWorldView* view = nullptr;
    };

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void LayoutChildren(RectTransform& parent, bool parentChanged);
    void ResolveMoved();
    bool Registered(const Canvas* canvas) const;
    void DrawCanvas(Canvas& canvas, int index, DrawList& list);
    void DrawNode(RectTransform& node, float canvasScale, float alpha, bool clipped, const ClipRect& clip,
        DrawCommand& prototype, DrawList& list, bool isCanvasRoot);
    // Whether a rect (local units) under the matrix lies wholly outside a clip (screen pixels).
    bool OutsideClip(const Matrix4x4& matrix, const Rect& rect, const ClipRect& clip) const;
    void RaycastNode(RectTransform& node, Canvas& canvas, Vector2 point, bool clipped, const engine::Rect& clip,
        std::vector<Hit>& hits, bool isCanvasRoot);
    void HandlePointer(PointerState& state, const PointerEvent& event);
    void UpdateHover(PointerState& state, GameObject* target);
    static void ForgetDestroyed(PointerState& state);

    IFontProvider& fonts_;
    ScreenMetrics screen_;
    UISystem* previous_;
    std::vector<Canvas*> canvases_;
    int registrations_ = 0;
    bool dirty_ = true;
    bool inLayout_ = false;
    std::int64_t layoutPasses_ = 0;
    std::map<int, PointerState> pointers_;
    std::vector<DrawRoot> rootsScratch_;
    std::vector<RectTransform*> moved_;
};

} // namespace engine
