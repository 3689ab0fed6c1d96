#pragma once

#include "platform/scene/VectorMath.h"

namespace engine {

// Maps world positions to the screen for world-space drawing; a camera is one.
class IWorldView {
public:
    virtual ~IWorldView() = default;
    // Screen pixels from the bottom-left corner, y up; z is not used by 2D drawing.
    virtual Vector3 WorldToScreenPoint(Vector3 world) const = 0;
    // Whether something at the point is drawn at all (a camera leaves out what is beyond its clip planes).
    virtual bool Sees(Vector3) const { return true; }
};

// A fixed affine mapping (screen = worldToScreen * world), for a view that has no camera.
class MatrixWorldView final : public IWorldView {
public:
    explicit MatrixWorldView(const Matrix4x4& worldToScreen)
        : worldToScreen(worldToScreen)
    { }

    Vector3 WorldToScreenPoint(Vector3 world) const override { return worldToScreen.MultiplyPoint(world); }

    Matrix4x4 worldToScreen;
};

} // namespace engine
