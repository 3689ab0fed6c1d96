/*
 * Projects world points to the screen and back, and collects the draw list of what a camera sees.
 * The point conversions that involve the world go through CurrentView, which caches the matrices
 * and view extents; the screen conversions only scale by the pixel size. Enabled cameras sit in
 * one shared list in the order they were enabled, and Main and Culling read it from the back.
 * RenderToTexture borrows the same Render path at another pixel size and hands the finished list
 * to a CameraTarget.
 */
#include "platform/render/Camera.h"

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace engine {

void Camera::SetPixelSize(int width, int height)
{
    // Aspect and ScreenToViewportPoint divide by these sizes, so a zero must never be stored; a
    // refused call keeps the previous size.
    if (width <= 0 || height <= 0) {
        Log::Error(
            "Camera \"" + Name() + "\": refused pixel size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    pixelWidth_ = width;
    pixelHeight_ = height;
}

namespace {
// Half the view height one unit in front of the camera: 60 degrees gives tan(30°), about 0.577, so
// the full height there is about 1.155.
float HalfHeightAtUnitDistance(float fieldOfView)
{
    return std::tan(fieldOfView * 0.5f * std::numbers::pi_v<float> / 180);
}
} // namespace

const Camera::View& Camera::CurrentView() const
{
    const Transform& t = GetTransform();
    const std::uint64_t stamp = t.WorldStamp();
    View& v = view_;
    // The public fields can change without notice, so each value the view depends on is compared
    // with the one it was built from. A fresh view has pixel width 0, which no camera has, so the
    // first call always computes.
    if (v.transformStamp == stamp && v.orthographic == orthographic && v.orthographicSize == orthographicSize
        && v.fieldOfView == fieldOfView && v.pixelWidth == pixelWidth_ && v.pixelHeight == pixelHeight_)
        return v;
    v.transformStamp = stamp;
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    v.fieldOfView = fieldOfView;
    v.pixelWidth = pixelWidth_;
    v.pixelHeight = pixelHeight_;
    // The view ignores the transform's scale.
    const Vector3 position = t.Position();
    v.cameraToWorld = Matrix4x4::TRS(position, t.Rotation(), Vector3::One());
    v.worldToCamera = Matrix4x4::TRS({}, t.Rotation().Inverse(), Vector3::One());
    // The inverse of "rotate, then move" takes the position through the inverse rotation and
    // negates it; putting -position straight into the last column would be wrong for a rotated
    // camera.
    const Vector3 back = v.worldToCamera.MultiplyVector(position);
    v.worldToCamera(0, 3) = -back.x;
    v.worldToCamera(1, 3) = -back.y;
    v.worldToCamera(2, 3) = -back.z;
    // With the default size 5 at 1080x1920 the height is 10 and the width 10 * 0.5625 = 5.625.
    const float halfHeight = orthographic ? orthographicSize : HalfHeightAtUnitDistance(fieldOfView);
    v.height = 2 * halfHeight;
    v.width = v.height * Aspect();
    return v;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const View& v = CurrentView();
    const Vector3 p = v.worldToCamera.MultiplyPoint(world);
    if (v.orthographic)
        return { 0.5f + p.x / v.width, 0.5f + p.y / v.height, p.z };
    // Avoids dividing by zero for a point in the camera's own plane, which has no projection; it
    // is reported at the centre with depth 0.
    if (p.z == 0)
        return { 0.5f, 0.5f, 0 };
    return { 0.5f + p.x / (p.z * v.width), 0.5f + p.y / (p.z * v.height), p.z };
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    const View& v = CurrentView();
    // Perspective extents grow with distance, so viewport.z must hold the depth wanted; at 0 every
    // viewport point lands on the camera's position.
    const float depth = v.orthographic ? 1 : viewport.z;
    const Vector3 p { (viewport.x - 0.5f) * depth * v.width, (viewport.y - 0.5f) * depth * v.height, viewport.z };
    return v.cameraToWorld.MultiplyPoint(p);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    return { screen.x / static_cast<float>(pixelWidth_), screen.y / static_cast<float>(pixelHeight_), screen.z };
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const
{
    return { viewport.x * static_cast<float>(pixelWidth_), viewport.y * static_cast<float>(pixelHeight_), viewport.z };
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Tests depth only: a point beside the view but between the clip planes still counts as seen.
bool Camera::Sees(Vector3 world) const
{
    if (orthographic)
        return true;
    const float depth = WorldToViewportPoint(world).z;
    return depth >= nearClipPlane && depth <= farClipPlane;
}

void Camera::Render(DrawList& list) const
{
    // Clear leaves the size and background as they were, so they are set anew here.
    list.Clear();
    list.width = pixelWidth_;
    list.height = pixelHeight_;
    list.background = backgroundColor;
    std::vector<std::pair<DrawOrder, Renderer*>> renderers;
    // Order is read once per renderer and kept beside it, so the sort compares fixed keys.
    for (Renderer* renderer : Renderer::Enabled()) {
        if (renderer->IsActiveAndEnabled() && Sees(renderer->GetTransform()))
            renderers.emplace_back(renderer->Order(), renderer);
    }
    // Enable sequences are unique, so the order is total.
    std::sort(renderers.begin(), renderers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The index after sorting is passed along as the renderer's rank, counting only those that are
    // drawn.
    for (std::size_t i = 0; i < renderers.size(); ++i)
        renderers[i].second->DrawThrough(list, *this, renderers[i].first, static_cast<int>(i));
}

namespace {

std::vector<Camera*>& EnabledCameras()
{
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera* Camera::Main()
{
    const auto& cameras = EnabledCameras();
    return cameras.empty() ? nullptr : cameras.back();
}

Camera* Camera::Culling(const Transform& renderer)
{
    const auto& cameras = EnabledCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        // The root is checked first because Sees answers true for a camera without one, which
        // would then claim every renderer.
        if ((*it)->cullingRoot && (*it)->Sees(renderer))
            return *it;
    }
    return nullptr;
}

bool Camera::Sees(const Transform& renderer) const
{
    return !cullingRoot || &renderer == cullingRoot || renderer.IsChildOf(*cullingRoot);
}

void Camera::OnEnable()
{
    // Enabling again after a disable puts the camera last, which makes it Main.
    EnabledCameras().push_back(this);
}

void Camera::OnDisable()
{
    // The list holds plain pointers, so a camera must leave it before it is destroyed.
    std::erase(EnabledCameras(), this);
}

std::shared_ptr<Texture> Camera::RenderToTexture(int width, int height, CameraTarget& target)
{
    if (width <= 0 || height <= 0) {
        Log::Error("Camera \"" + Name() + "\": cannot render into a " + std::to_string(width) + "x"
            + std::to_string(height) + " texture");
        return nullptr;
    }
    // Aspect and the view cache follow the pixel size, so the swap reshapes the view: orthographic
    // size 5 into a square texture shows 10 units across. The own size is back before the target
    // runs, since the list already carries the texture's size.
    const int ownWidth = pixelWidth_, ownHeight = pixelHeight_;
    pixelWidth_ = width;
    pixelHeight_ = height;
    DrawList list;
    Render(list);
    pixelWidth_ = ownWidth;
    pixelHeight_ = ownHeight;
    return target.Render(list);
}

// Keeps a reference, so the font provider must outlive this target.
SoftwareCameraTarget::SoftwareCameraTarget(TtfFontProvider& fonts)
    : fonts_(fonts)
{ }

std::shared_ptr<Texture> SoftwareCameraTarget::Render(const DrawList& list)
{
    OffscreenRenderer renderer(list.width, list.height, fonts_);
    renderer.Render(list);
    return renderer.ReadPixels();
}

std::shared_ptr<Texture> HeadlessCameraTarget::Render(const DrawList& list)
{
    // The copied commands still point at textures and names owned elsewhere, which must be alive
    // when LastList is read.
    last_ = list;
    ++renders_;
    return std::make_shared<Texture>("CameraTarget", list.width, list.height,
        std::vector<std::uint32_t>(static_cast<std::size_t>(list.width) * list.height, list.background.ToRgba32()));
}

} // namespace engine
