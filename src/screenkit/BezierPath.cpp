/*
 * Turns cubic Bezier control points into a polyline of evenly spaced points and answers position
 * and nearest-offset queries on it. Each method that changes the control points bakes again: the
 * curve is sampled by parameter, the samples are respaced by distance, and OnChanged is raised.
 * Queries read the baked points and the measured Length, so a changed Detail takes effect only
 * with the next bake.
 */
#include "screenkit/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumvale {

namespace {

float Distance(engine::Vector3 a, engine::Vector3 b)
{
    const engine::Vector3 d = b - a;
    return std::sqrt(engine::Vector3::Dot(d, d));
}

engine::Vector3 Normalized(engine::Vector3 v)
{
    const float length = std::sqrt(engine::Vector3::Dot(v, v));
    // A vector too short to have a usable direction becomes zero, which avoids dividing by almost
    // nothing and makes later dot products 0.
    return length > 1e-5f ? v / length : engine::Vector3::Zero();
}

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t)
{
    return a + (b - a) * t;
}

// Wraps into 0..1 as a repeating parameter does.
float Wrap01(float x)
{
    // Examples: 1.25 gives 0.25, -0.25 gives 0.75, and whole numbers give 0.
    return x - std::floor(x);
}

} // namespace

void BezierPath::AddPoint(engine::Vector3 position, engine::Vector3 inHandle, engine::Vector3 outHandle)
{
    controlPoints_.push_back({ position, inHandle, outHandle });
    // Bakes the whole path for each added point; SetPoints bakes once for a full set.
    Bake();
}

void BezierPath::SetPoints(const std::vector<engine::Vector3>& positions, const std::vector<engine::Vector3>& inHandles,
    const std::vector<engine::Vector3>& outHandles)
{
    controlPoints_.clear();
    // Lists of unequal length leave the path empty, and listeners are still told of the change.
    if (positions.size() == inHandles.size() && positions.size() == outHandles.size()) {
        for (std::size_t i = 0; i < positions.size(); ++i)
            controlPoints_.push_back({ positions[i], inHandles[i], outHandles[i] });
    }
    Bake();
}

void BezierPath::Clear()
{
    controlPoints_.clear();
    Bake();
}

void BezierPath::Bake()
{
    // The order matters: the even spacing needs the samples and Length, and listeners must find
    // the finished points.
    SampleCurve();
    BakeEvenly();
    OnChanged.Invoke();
}

float BezierPath::SpacingInUnits() const
{
    // The lower bound of 1 prevents a division by zero. An interval of 10 at 100 pixels per unit
    // gives a spacing of 0.1.
    return BakeInterval / static_cast<float>(std::max(1, PixelsPerUnit));
}

void BezierPath::SampleCurve()
{
    placeholderPoints_.clear();
    Length = 0;
    if (controlPoints_.size() < 2)
        return;
    const int detail = std::max(1, Detail);
    engine::Vector3 last = controlPoints_.front().Position;
    for (std::size_t i = 0; i + 1 < controlPoints_.size(); ++i) {
        const ControlPoint& a = controlPoints_[i];
        const ControlPoint& b = controlPoints_[i + 1];
        // Each step stores only its start, since its end is the next step's start; the very last
        // end is added after the loops. Three control points with a Detail of 10 give 2 * 10 + 1 =
        // 21 samples.
        for (int j = 0; j < detail; ++j) {
            const float t0 = static_cast<float>(j) / static_cast<float>(detail);
            const float t1 = static_cast<float>(j + 1) / static_cast<float>(detail);
            const engine::Vector3 p = GetBezierInterpolatedPoint(a.Position, a.OutHandle, b.InHandle, b.Position, t0);
            last = GetBezierInterpolatedPoint(a.Position, a.OutHandle, b.InHandle, b.Position, t1);
            Length += Distance(p, last);
            placeholderPoints_.push_back(p);
        }
    }
    placeholderPoints_.push_back(last);
}

void BezierPath::BakeEvenly()
{
    BakedPoints.clear();
    if (Length < std::numeric_limits<float>::min() || placeholderPoints_.size() < 2)
        return;
    const float spacing = SpacingInUnits();
    // Written as a negation so that a spacing that is not a number is turned away too.
    if (!(spacing > 0))
        return;
    // Rounding up keeps neighbours no further apart than the spacing while both ends are still
    // hit. A length of 10 with a spacing of 3 gives 4 steps, so five points 2.5 apart.
    const int count = static_cast<int>(std::ceil(Length / spacing));
    BakedPoints.reserve(static_cast<std::size_t>(count) + 1);
    // GetInterpolatedPoint for rising fractions, walking the samples once instead of once per point.
    std::size_t segment = 0;
    float before = 0;
    const std::size_t last = placeholderPoints_.size() - 1;
    for (int i = 0; i <= count; ++i) {
        const float target = Length * (static_cast<float>(i) / static_cast<float>(count));
        float length = Distance(placeholderPoints_[segment], placeholderPoints_[segment + 1]);
        // Targets rise with i, so the walk never has to go back; it stops at the last segment.
        while (before + length < target && segment + 1 < last) {
            before += length;
            ++segment;
            length = Distance(placeholderPoints_[segment], placeholderPoints_[segment + 1]);
        }
        // Rounding in the running sum can leave it just short of the final target, and the last
        // sample then stands in.
        if (before + length < target) {
            BakedPoints.push_back(placeholderPoints_.back());
            continue;
        }
        // Coincident samples form a segment of length 0, which must not be divided by.
        const float fraction = length > 0 ? std::clamp((target - before) / length, 0.0f, 1.0f) : 0.0f;
        BakedPoints.push_back(Lerp(placeholderPoints_[segment], placeholderPoints_[segment + 1], fraction));
    }
}

engine::Vector3 BezierPath::GetBezierInterpolatedPoint(
    engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, engine::Vector3 p4, float t)
{
    const float u = 1 - t;
    // The curve starts at p1 and ends at p4, with p2 and p3 as handles. At t = 0.5 the weights are
    // 1/8, 3/8, 3/8 and 1/8.
    return p1 * (u * u * u) + p2 * (3 * u * u * t) + p3 * (3 * u * t * t) + p4 * (t * t * t);
}

engine::Vector3 BezierPath::GetInterpolatedPoint(
    const std::vector<engine::Vector3>& points, float combinedLength, float t)
{
    if (points.size() < 2)
        return engine::Vector3::Zero();
    // A t below 0 ends up at the first point through the clamp, and one beyond the end falls out
    // of the loop to the last point.
    const float target = combinedLength * t;
    float before = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const float segment = Distance(points[i], points[i + 1]);
        if (before + segment >= target) {
            const float fraction = segment > 0 ? std::clamp((target - before) / segment, 0.0f, 1.0f) : 0.0f;
            return Lerp(points[i], points[i + 1], fraction);
        }
        before += segment;
    }
    return points.back();
}

engine::Vector3 BezierPath::Interpolate(float t) const
{
    return GetInterpolatedPoint(BakedPoints, Length, t);
}

const std::vector<engine::Vector3>& BezierPath::GetBakedPoints(float start, float end)
{
    // The full range returns the baked list itself. Other ranges return a shared buffer that the
    // next such call overwrites, so copy the result to keep it.
    if (start == 0 && end == 1)
        return BakedPoints;
    const float spacing = SpacingInUnits();
    const int count = static_cast<int>(std::ceil(std::fabs(end - start) * Length / spacing));
    const float height = GetBounds().Size().y;
    segmentPoints_.clear();
    // Equal start and end, or a path without length, would make the loop divide by 0, so a single
    // point is returned.
    if (count == 0) {
        segmentPoints_.push_back(Interpolate((start + end) / 2));
        return segmentPoints_;
    }
    for (int i = 0; i <= count; ++i) {
        float x = start + (end - start) * static_cast<float>(i) / static_cast<float>(count);
        float offset = 0;
        // Outside 0..1 the path repeats, shifted by its height per repeat. With a height of 4, x =
        // 1.25 gives the point at 0.25 raised by 4, and x = -0.25 gives the point at 0.75 lowered
        // by 4.
        if (x < 0) {
            offset -= std::ceil(std::fabs(x)) * height;
            x = Wrap01(x);
        } else if (x > 1) {
            offset += std::floor(std::fabs(x)) * height;
            x = Wrap01(x);
        }
        segmentPoints_.push_back(Interpolate(x) + engine::Vector3 { 0, offset, 0 });
    }
    return segmentPoints_;
}

BezierPath::Bounds BezierPath::GetBounds() const
{
    Bounds bounds {};
    for (const auto& p : BakedPoints) {
        bounds.min = { std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y), std::min(bounds.min.z, p.z) };
        bounds.max = { std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y), std::max(bounds.max.z, p.z) };
    }
    return bounds;
}

int BezierPath::GetClosestBakedPointIndex(engine::Vector3 point) const
{
    // Stays -1 when nothing is baked. Squared distances are enough for comparing, and of equally
    // near points the first wins.
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < BakedPoints.size(); ++i) {
        const engine::Vector3 d = BakedPoints[i] - point;
        const float distance = engine::Vector3::Dot(d, d);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

engine::Vector3 BezierPath::GetProjectedPoint(engine::Vector3 lineStart, engine::Vector3 lineEnd, engine::Vector3 point)
{
    const engine::Vector3 d = lineEnd - lineStart;
    const float lengthSquared = d.x * d.x + d.y * d.y;
    if (lengthSquared < std::numeric_limits<float>::min())
        return lineStart;
    // The factor is not clamped, so the result may lie beyond either end. For a line from (0, 0)
    // to (10, 0), the point (3, 4) projects to (3, 0).
    return lineStart + d * (engine::Vector3::Dot(d, point - lineStart) / lengthSquared);
}

// Finds the nearest baked point, picks the neighbour whose direction fits the given point better,
// and adds the projected distance towards it as a share of Length.
float BezierPath::GetClosestOffset(engine::Vector3 point) const
{
    const int n = static_cast<int>(BakedPoints.size());
    if (n < 2)
        return 0;
    const int k = GetClosestBakedPointIndex(point);
    const engine::Vector3 c = BakedPoints[static_cast<std::size_t>(k)];
    const engine::Vector3 toPoint = Normalized(point - c);
    float best = -1;
    int direction = 0;
    if (k >= 1) {
        best = engine::Vector3::Dot(toPoint, Normalized(BakedPoints[static_cast<std::size_t>(k - 1)] - c));
        direction = -1;
    }
    if (k < n - 1) {
        const float next = engine::Vector3::Dot(toPoint, Normalized(BakedPoints[static_cast<std::size_t>(k + 1)] - c));
        if (next > best) {
            best = next;
            direction = 1;
        }
    }
    // Even spacing lets the index stand for the offset. With 11 points, a Length of 10 and nearest
    // index 4, the base is 0.4; a projection 0.3 towards the next point gives 0.43, towards the
    // previous one 0.37.
    const float base = static_cast<float>(k) / static_cast<float>(n - 1);
    // A negative best means the point lies away from each neighbour, as beyond an end of the path,
    // so the offset stays at the baked point.
    if (direction == 0 || best < 0)
        return base;
    const engine::Vector3 projected = GetProjectedPoint(c, BakedPoints[static_cast<std::size_t>(k + direction)], point);
    return base + static_cast<float>(direction) * Distance(projected, c) / Length;
}

} // namespace lumvale
