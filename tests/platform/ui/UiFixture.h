/*
 * Gives UI tests a complete small engine to run in, together with helpers that build canvases,
 * rects and images and feed in pointer events. Tests add objects through the helpers, then drive
 * layout, drawing or input through ui and move time through loop. Nothing advances by itself, so
 * results don't depend on real time.
 */
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/FontMetrics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {

// A frame loop on a manual clock, a scene and a 1080x1920 screen with fixed font metrics.
class UiFixture : public ::testing::Test {
protected:
    // The order of these members matters: the loop takes the clock, the scene manager takes the
    // loop and the UI system takes the fonts. C++ builds them from top to bottom and destroys them
    // in reverse, so whatever is handed over outlives its user.
    ManualClock clock;
    FrameLoop loop { clock };
    FrameLoop::ScopedCurrent currentLoop { loop };
    SceneManager scenes { loop };
    FixedFontProvider fonts;
    UISystem ui { fonts, ScreenMetrics { 1080, 1920, 160 } };

    Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0, bool raycaster = true)
    {
        GameObject& object = GameObject::Create(name);
        // The rect is added before the canvas and its scaler, so both find it on the object.
        object.AddComponent<RectTransform>();
        auto& canvas = object.AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        object.AddComponent<CanvasScaler>();
        if (raycaster)
            object.AddComponent<GraphicRaycaster>();
        return canvas;
    }

    static RectTransform& MakeRect(
        const std::string& name, Transform& parent, Vector2 anchoredPosition = { 0, 0 }, Vector2 size = { 100, 100 })
    {
        GameObject& object = GameObject::Create(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchoredPosition(anchoredPosition);
        rect.SetSizeDelta(size);
        return rect;
    }

    static Image& MakeImage(
        const std::string& name, Transform& parent, Vector2 anchoredPosition = { 0, 0 }, Vector2 size = { 100, 100 })
    {
        RectTransform& rect = MakeRect(name, parent, anchoredPosition, size);
        return rect.GetGameObject().AddComponent<Image>();
    }

    // Screen pixels, y down, as a backend reports the mouse.
    void Pointer(PointerEvent::Type type, float x, float y, int id = 0) { ui.ProcessPointer({ type, id, x, y }); }
};

} // namespace engine::testing
