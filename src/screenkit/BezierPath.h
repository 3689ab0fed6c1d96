#pragma once

#include "platform/core/Event.h"
#include "platform/scene/VectorMath.h"

#include <cstdint>
#include <vector>

namespace lumvale {

// A chain of cubic Bezier segments through control points, baked into a polyline of evenly spaced
// points so that a parameter from 0 to 1 maps to that fraction of the length.
class BezierPath {
public:
    struct ControlPoint {
        engine::Vector3 Position;
        engine::Vector3 InHandle; // absolute positions
        engine::Vector3 OutHandle;
    };
    struct Bounds {
        engine::Vector3 min, max;
        engine::Vector3 Size() const { return max - min; }
    };

    // Below 1 counts as 1.
    std::int32_t PixelsPerUnit = 100;
    // Spacing of baked points, in pixels.
    float BakeInterval = 16;
    // Samples per segment when measuring the curve.
    std::int32_t Detail = 64;
    float Length = 0;
    std::vector<engine::Vector3> BakedPoints;
    // Raised after every bake.
    engine::Event<> OnChanged;

    void AddPoint(engine::Vector3 position, engine::Vector3 inHandle, engine::Vector3 outHandle);
    // Lists of unequal length leave an empty path.
    void SetPoints(const std::vector<engine::Vector3>& positions, const std::vector<engine::Vector3>& inHandles,
        const std::vector<engine::Vector3>& outHandles);
    void Clear();
    void Bake();
    const std::vector<ControlPoint>& ControlPoints() const { return controlPoints_; }

    engine::Vector3 Interpolate(float t) const;
    // The points of a stretch; beyond its ends the path repeats, stacked vertically by its own
    // height. The returned list is reused by the next call.
    const std::vector<engine::Vector3>& GetBakedPoints(float start, float end);
    // The box around the baked points and the origin.
    Bounds GetBounds() const;
    int GetClosestBakedPointIndex(engine::Vector3 point) const;
    float GetClosestOffset(engine::Vector3 point) const;

    static engine::Vector3 GetInterpolatedPoint(
        const std::vector<engine::Vector3>& points, float combinedLength, float t);
    static engine::Vector3 GetBezierInterpolatedPoint(
        engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, engine::Vector3 p4, float t);
    static engine::Vector3 GetProjectedPoint(engine::Vector3 lineStart, engine::Vector3 lineEnd, engine::Vector3 point);

private:
    float SpacingInUnits() const;
    void SampleCurve();
    void BakeEvenly();

    std::vector<ControlPoint> controlPoints_;
    std::vector<engine::Vector3> placeholderPoints_;
    std::vector<engine::Vector3> segmentPoints_;
};

} // namespace lumvale
