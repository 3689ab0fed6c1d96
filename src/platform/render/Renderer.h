#pragma once

#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class IWorldView;

// What a world-space renderer needs to draw through a view (a camera, or a fixed mapping).
struct WorldDrawContext {
    DrawList& list; // its height flips the view's y-up pixels
    const IWorldView& view;
    DrawCommand prototype; // carries the renderer's sort keys and name

    // World point to draw-list pixels (y down).
    void ToScreen(Vector3 world, float (&out)[2]) const;
};

// Where something that sorts on its own falls in a frame: by sorting layer value, then order, then
// kind (world renderers below canvases at an equal layer and order), then the order of enabling.
struct DrawOrder {
    static constexpr int WorldRenderer = 0;
    static constexpr int CanvasRoot = 1;

    int layer = 0;
    int order = 0;
    int kind = 0;
    std::uint64_t sequence = 0;
    auto operator<=>(const DrawOrder&) const = default;
};

// Something drawn in world space (sprites, particles). Enabled renderers on active objects register
// themselves; cameras and the canvas UI draw every one of them by DrawOrder.
class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The value of the sorting layer (SortingLayers::Value); unknown names sort as "Default".
    int SortingLayerValue() const;
    DrawOrder Order() const { return { SortingLayerValue(), sortingOrder, DrawOrder::WorldRenderer, enableSequence_ }; }

    // Appends the renderer's drawing; the context's prototype already carries its keys and name.
    virtual void Draw(WorldDrawContext& context) = 0;
    // Draws through the view unless the view cannot see the object; drawIndex is its place in the
    // frame's draw order.
    void DrawThrough(DrawList& list, const IWorldView& view, const DrawOrder& order, int drawIndex);

    // The renderers that are enabled now, in the order they were enabled.
    static const std::vector<Renderer*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t enableSequence_ = 0;
};

} // namespace engine
