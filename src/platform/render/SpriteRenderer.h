#pragma once

#include "platform/render/Color.h"
#include "platform/render/Rect.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <memory>

namespace engine {

// A sprite placed in the world by its transform, with the sprite's pivot at the object's origin.
// Drawn like every Renderer: by cameras and by the UI system, sorted together with the canvases by
// sorting layer and order.
class SpriteRenderer : public Renderer {
public:
    enum class DrawMode { Simple, Sliced };

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    // Mirror the sprite around its pivot.
    bool flipX = false;
    bool flipY = false;
    // Simple: the sprite's own size (rect pixels / pixels per unit). Sliced: `size`, with the
    // nine-slice border kept at its own size.
    DrawMode drawMode = DrawMode::Simple;
    Vector2 size { 1, 1 }; // world units
    // Below 360: only the pie of that many degrees, clockwise from the top, is drawn (a ring's
    // progress arc). Simple and sliced sprites alike are cut as one rectangle.
    float arcDegrees = 360;

    // The drawn rectangle in local space, before flipping; empty without a sprite.
    Rect LocalBounds() const;
    // Appends the sprite's mesh; nothing when it is invisible.
    void Draw(WorldDrawContext& context) override;
};

} // namespace engine
