/*
 * Checks how a path of control points bakes into evenly spaced points, measures itself and answers
 * queries by length, and how a scene component moves a target along such a path. The first three
 * tests call BezierPath directly; the last one runs frames on the loop fixture, because a moved
 * control point has to reach the target within one frame.
 */
#include "screenkit/BezierPath.h"
#include "screenkit/UIFollowPath.h"

#include "support/LoopFixture.h"

#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace lumvale {
namespace {

using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A unit step along x with handles on the line.
void AddStep(BezierPath& path)
{
    path.AddPoint({ 0, 0, 0 }, { -0.3f, 0, 0 }, { 0.3f, 0, 0 });
    path.AddPoint({ 1, 0, 0 }, { 0.7f, 0, 0 }, { 1.3f, 0, 0 });
}

TEST(BezierPathTest, BakesEvenlySpacedPointsAndInterpolatesByLength)
{
    BezierPath single;
    single.AddPoint({ 5, 5, 0 }, { 4, 5, 0 }, { 6, 5, 0 });
    EXPECT_EQ(single.Length, 0);
    EXPECT_TRUE(single.BakedPoints.empty());
    // One point makes no segment, so the answer is the origin and not the point itself.
    ExpectNear(single.Interpolate(0.5f), { 0, 0, 0 });

    BezierPath path;
    AddStep(path);
    EXPECT_NEAR(path.Length, 1, 1e-4f);
    // 16 px at 100 px per unit: ceil(1 / 0.16) = 7 steps, 8 points.
    ASSERT_EQ(path.BakedPoints.size(), 8u);
    ExpectNear(path.Interpolate(0), path.BakedPoints.front());
    ExpectNear(path.Interpolate(1), path.BakedPoints.back());
    ExpectNear(path.Interpolate(0.5f), { 0.5f, 0, 0 });
    // The point lies 0.3 above the line and its foot is at x = 0.25; on a path of length 1 that is
    // both distance and fraction.
    EXPECT_NEAR(path.GetClosestOffset({ 0.25f, 0.3f, 0 }), 0.25f, 1e-3f);

    // With the scale taken as 1 the spacing is 16 units: ceil(1 / 16) = 1 step, 2 points.
    path.PixelsPerUnit = 0;
    path.Bake();
    EXPECT_EQ(path.BakedPoints.size(), 1u + static_cast<std::size_t>(std::ceil(1 / 16.0f)))
        << "a scale below 1 counts as 1";
}

TEST(BezierPathTest, StretchesBeyondTheEndsStackByTheBoundsHeight)
{
    BezierPath path;
    path.AddPoint({ 0, 0, 0 }, { 0, -0.3f, 0 }, { 0, 0.3f, 0 });
    path.AddPoint({ 0, 2, 0 }, { 0, 1.7f, 0 }, { 0, 2.3f, 0 });
    const float height = path.GetBounds().Size().y;
    ASSERT_NEAR(height, 2, 1e-4f);
    // Beyond 1 the path repeats one height up per whole turn; exactly 1 is the end itself.
    const auto& beyond = path.GetBakedPoints(1.5f, 2);
    ASSERT_GT(beyond.size(), 2u);
    // 1.5 is one whole turn plus 0.5: the middle at y = 1, raised by the height 2, gives y = 3.
    ExpectNear(beyond.front(), path.Interpolate(0.5f) + Vector3 { 0, height, 0 });
    ExpectNear(beyond.back(), path.Interpolate(0) + Vector3 { 0, 2 * height, 0 });
    const auto& toEnd = path.GetBakedPoints(0.5f, 1);
    // Read this before the next GetBakedPoints call, which refills the same list.
    ExpectNear(toEnd.back(), path.Interpolate(1));
    EXPECT_EQ(&toEnd, &path.GetBakedPoints(0.25f, 0.75f)) << "one list, reused";
}

TEST(BezierPathTest, UnequalListsLeaveAnEmptyPathAndStillReport)
{
    BezierPath path;
    AddStep(path);
    int changes = 0;
    auto subscription = path.OnChanged.Subscribe([&] { ++changes; });
    // Only the second list is short, yet the old path is dropped too, with a single report.
    path.SetPoints({ { 0, 0, 0 }, { 1, 0, 0 } }, { { 0, 0, 0 } }, { { 0, 0, 0 }, { 1, 0, 0 } });
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(path.ControlPoints().empty());
    EXPECT_TRUE(path.BakedPoints.empty());
}

class UIFollowPathTest : public testsupport::LoopFixture {
protected:
    engine::SceneManager scenes { loop };
};

TEST_F(UIFollowPathTest, MovingAControlPointRebakesAndMovesTheTargetInTheSameFrame)
{
    auto& a = engine::GameObject::Create("A").AddComponent<UIFollowPathControlPoint>();
    auto& b = engine::GameObject::Create("B").AddComponent<UIFollowPathControlPoint>();
    b.GetTransform().SetPosition({ 4, 0, 0 });
    auto& target = engine::GameObject::Create("Target");
    auto& holder = engine::GameObject::Create("Path");
    // Kept inactive until points, target and time are set, so the component first becomes active
    // with all of them.
    holder.SetActive(false);
    auto& follow = holder.AddComponent<UIFollowPath>();
    follow.ControlPoints() = { &a, &b };
    follow.target = &target.GetTransform();
    follow.time = 0.5f;
    holder.SetActive(true);
    RunFrames(1);
    EXPECT_NEAR(target.GetTransform().Position().x, 2, 1e-3f);

    b.GetTransform().SetPosition({ 8, 0, 0 });
    RunFrames(1);
    EXPECT_NEAR(target.GetTransform().Position().x, 4, 1e-3f);
}

} // namespace
} // namespace lumvale
