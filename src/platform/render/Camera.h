#pragma once

#include "platform/render/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/IWorldView.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

#include <cstdint>
#include <memory>

namespace engine {

class TtfFontProvider;

// Turns a camera's draw list into RGBA8 pixels.
class CameraTarget {
public:
    virtual ~CameraTarget() = default;
    virtual std::shared_ptr<Texture> Render(const DrawList& list) = 0;
};

// Rasterises with SDL's software renderer.
class SoftwareCameraTarget final : public CameraTarget {
public:
    explicit SoftwareCameraTarget(TtfFontProvider& fonts);
    std::shared_ptr<Texture> Render(const DrawList& list) override;

private:
    TtfFontProvider& fonts_;
};

// For tests without a renderer: answers a texture of the list's size in its background colour and
// keeps the last list it was given.
class HeadlessCameraTarget final : public CameraTarget {
public:
    std::shared_ptr<Texture> Render(const DrawList& list) override;
    const DrawList& LastList() const { return last_; }
    int RenderCount() const { return renders_; }

private:
    DrawList last_;
    int renders_ = 0;
};

// A view of the world from its transform, looking along its local +z with +y up. Screen points are
// pixels from the bottom-left corner (z: distance along the view axis); viewport points run 0..1.
class Camera : public Component, public IWorldView {
public:
    bool orthographic = true;
    float orthographicSize = 5; // half the view height in world units
    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor = Color::Black();
    // When set, the camera sees only the renderers below this transform (the board's camera its
    // board, the postcard camera its scene), so two worlds on one screen each keep their view.
    const Transform* cullingRoot = nullptr;

    // The camera enabled last among those enabled now, which the screen shows the world through;
    // null when none is.
    static Camera* Main();
    // The enabled camera, latest first, whose culling root holds this renderer; null when none does.
    static Camera* Culling(const Transform& renderer);
    bool Sees(const Transform& renderer) const;

    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    // The size of the screen (or target) in pixels; non-positive sizes are refused.
    void SetPixelSize(int width, int height);
    float Aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const override;
    // Perspective: only what lies between the clip planes; orthographic: everything.
    bool Sees(Vector3 world) const override;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // Draws every enabled renderer the camera sees into the list (cleared first), by DrawOrder.
    void Render(DrawList& list) const;
    // Renders once at width x height into a new texture, then goes back to its own pixel size.
    std::shared_ptr<Texture> RenderToTexture(int width, int height, CameraTarget& target);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The view derived from the transform and the projection settings, kept until either changes.
    struct View {
        std::uint64_t transformStamp = 0;
        bool orthographic = true;
        float orthographicSize = 0, fieldOfView = 0;
        int pixelWidth = 0, pixelHeight = 0;
        Matrix4x4 worldToCamera, cameraToWorld;
        // Viewport extents in camera units: at any depth (orthographic) or at unit distance.
        float width = 0, height = 0;
    };
    const View& CurrentView() const;

    int pixelWidth_ = 1080;
    int pixelHeight_ = 1920;
    mutable View view_;
};

} // namespace engine
