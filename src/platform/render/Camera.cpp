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
    if (width <= 0 || height <= 0) {
        Log::Error(
            "Camera \"" + Name() + "\": refused pixel size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    pixelWidth_ = width;
    pixelHeight_ = height;
}

namespace {
float HalfHeightAtUnitDistance(float fieldOfView)
{
    return std::tan(fieldOfView * 0.5f * std::numbers::pi_v<float> / 180);
}
} // namespace

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const Transform& t = GetTransform();
    const Vector3 p = t.Rotation().Inverse() * (world - t.Position());
    if (orthographic) {
        const float halfHeight = orthographicSize;
        return { 0.5f + p.x / (2 * halfHeight * Aspect()), 0.5f + p.y / (2 * halfHeight), p.z };
    }
    const float f = HalfHeightAtUnitDistance(fieldOfView);
    if (p.z == 0)
        return { 0.5f, 0.5f, 0 };
    return { 0.5f + p.x / (2 * p.z * f * Aspect()), 0.5f + p.y / (2 * p.z * f), p.z };
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    const Transform& t = GetTransform();
    Vector3 p;
    if (orthographic) {
        p = { (viewport.x - 0.5f) * 2 * orthographicSize * Aspect(), (viewport.y - 0.5f) * 2 * orthographicSize,
            viewport.z };
    } else {
        const float f = HalfHeightAtUnitDistance(fieldOfView);
        p = { (viewport.x - 0.5f) * 2 * viewport.z * f * Aspect(), (viewport.y - 0.5f) * 2 * viewport.z * f,
            viewport.z };
    }
    return t.Position() + t.Rotation() * p;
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

bool Camera::Sees(Vector3 world) const
{
    if (orthographic)
        return true;
    const float depth = WorldToViewportPoint(world).z;
    return depth >= nearClipPlane && depth <= farClipPlane;
}

void Camera::Render(DrawList& list) const
{
    list.Clear();
    list.width = pixelWidth_;
    list.height = pixelHeight_;
    list.background = backgroundColor;
    std::vector<std::pair<DrawOrder, Renderer*>> renderers;
    for (Renderer* renderer : Renderer::Enabled()) {
        if (renderer->IsActiveAndEnabled() && Sees(renderer->GetTransform()))
            renderers.emplace_back(renderer->Order(), renderer);
    }
    // Enable sequences are unique, so the order is total.
    std::sort(renderers.begin(), renderers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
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
    EnabledCameras().push_back(this);
}

void Camera::OnDisable()
{
    std::erase(EnabledCameras(), this);
}

std::shared_ptr<Texture> Camera::RenderToTexture(int width, int height, CameraTarget& target)
{
    if (width <= 0 || height <= 0) {
        Log::Error("Camera \"" + Name() + "\": cannot render into a " + std::to_string(width) + "x"
            + std::to_string(height) + " texture");
        return nullptr;
    }
    const int ownWidth = pixelWidth_, ownHeight = pixelHeight_;
    pixelWidth_ = width;
    pixelHeight_ = height;
    DrawList list;
    Render(list);
    pixelWidth_ = ownWidth;
    pixelHeight_ = ownHeight;
    return target.Render(list);
}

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
    last_ = list;
    ++renders_;
    return std::make_shared<Texture>("CameraTarget", list.width, list.height,
        std::vector<std::uint32_t>(static_cast<std::size_t>(list.width) * list.height, list.background.ToRgba32()));
}

} // namespace engine
