#pragma once

#include "platform/render/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

#include <memory>

namespace engine {

class RectTransform;

// What a graphic needs to emit its drawing: its world matrix (world = screen pixels, y up),
// the inherited alpha and clip, and the command prototype carrying the sort keys.
struct GraphicDrawContext {
    DrawList& list;
    Matrix4x4 matrix;
    float alpha = 1;
    float canvasScale = 1;
    int screenHeight = 0;
    DrawCommand prototype;

    // World point (local rect coordinates through the matrix) to draw-list pixels (y down).
    void ToScreen(float localX, float localY, float (&out)[2]) const;
};

// Something drawn on a canvas. The rectangle comes from the RectTransform of its object.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied over color; selectables drive it for their state transitions.
    Color transitionTint = Color::White();

    RectTransform& Rect() const;
    virtual void Populate(GraphicDrawContext& context) = 0;
    // Whether a point in local rect coordinates hits the graphic; the rect test is done already.
    virtual bool IsRaycastLocationValid(Vector2 /*localPoint*/) const { return true; }
    // Natural size in canvas units, used by layout groups; none (-1) when it has no opinion.
    virtual float PreferredWidth() { return -1; }
    virtual float PreferredHeight() { return -1; }
    // What the graphic may cover, in local rect coordinates: its rect unless it draws past it.
    virtual engine::Rect DrawnRect() const;

protected:
    void EmitQuad(GraphicDrawContext& context, DrawCommand& command, float x0, float y0, float x1, float y1, float u0,
        float v0, float u1, float v1, const Color& tint) const;
    DrawCommand& BeginCommand(GraphicDrawContext& context, const Texture* texture, const Color& tint) const;

private:
    CanvasComponentToken token_;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 2;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // None draws the plain sprite; see Material for the outline.
    std::shared_ptr<Material> material;

    void Populate(GraphicDrawContext& context) override;
    float PreferredWidth() override;
    float PreferredHeight() override;
    engine::Rect DrawnRect() const override;

private:
    void PopulateOutline(GraphicDrawContext& context, const Color& tint);
    void PopulateSimple(GraphicDrawContext& context, const Color& tint, const Texture* texture);
    void PopulateSliced(GraphicDrawContext& context, const Color& tint);
    void PopulateFilled(GraphicDrawContext& context, const Color& tint);
};

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    engine::Rect uvRect { 0, 0, 1, 1 };

    void Populate(GraphicDrawContext& context) override;
};

} // namespace engine
