/*
 * Puts colliders on transformed objects and asks which points they cover, first on a single
 * collider and then through the Physics2D look-ups across the scene. Points are in world space
 * while size, offset and outline are local to the object, so position, rotation and scale decide
 * the answers.
 */
#include "platform/scene/Collider2D.h"
#include "platform/scene/GameObject.h"

#include "SceneFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class Collider2DTest : public scenetest::SceneFixture { };

TEST_F(Collider2DTest, BoxFollowsItsTransformAndOffset)
{
    auto& object = GameObject::Create("Cell");
    object.GetTransform().SetPosition({ 10, 20, 0 });
    object.GetTransform().SetLocalEulerAngles({ 0, 0, 90 });
    auto& box = object.AddComponent<BoxCollider2D>();
    box.size = { 4, 2 };
    box.offset = { 1, 0 };
    // Turned a quarter: the 4-wide box now stands 4 high, its offset moved up by 1.
    const struct {
        Vector2 point;
        bool inside;
    } cases[] = {
        { { 10, 21 }, true },
        { { 10, 22.9f }, true },
        { { 10, 19.1f }, true },
        { { 10, 18.9f }, false },
        { { 10.9f, 21 }, true },
        { { 11.1f, 21 }, false },
        { { 12, 20 }, false },
    };
    // For (10, 22.9), 2.9 above the object becomes 2.9 along the box's own x, which is 1.9 from
    // its offset and inside the half width of 2. For (10, 18.9) it is -1.1, so 2.1 from the offset
    // and outside.
    for (const auto& c : cases)
        EXPECT_EQ(box.OverlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
}

TEST_F(Collider2DTest, PolygonUsesItsOutline)
{
    auto& object = GameObject::Create("Shape");
    // Doubling makes the outline 4 units across in the world, so (3, 1) is tested as (1.5, 0.5).
    object.GetTransform().SetLocalScale({ 2, 2, 1 });
    auto& polygon = object.AddComponent<PolygonCollider2D>();
    // An L shape.
    polygon.points = { { 0, 0 }, { 2, 0 }, { 2, 1 }, { 1, 1 }, { 1, 2 }, { 0, 2 } };
    EXPECT_TRUE(polygon.OverlapPoint({ 1, 1 }));
    EXPECT_TRUE(polygon.OverlapPoint({ 3, 1 }));
    EXPECT_FALSE(polygon.OverlapPoint({ 3, 3 })); // the notch
    EXPECT_TRUE(polygon.OverlapPoint({ 4, 0 })); // a corner
    EXPECT_FALSE(polygon.OverlapPoint({ -0.1f, 1 }));
    polygon.points.resize(2);
    // Two points enclose no area, so even a point on the line between them is not covered.
    EXPECT_FALSE(polygon.OverlapPoint({ 0.5f, 0 }));
}

TEST_F(Collider2DTest, ProbeReturnsTheFirstEnabledColliderAndSkipsHiddenOnes)
{
    auto& a = GameObject::Create("A").AddComponent<BoxCollider2D>();
    auto& bObject = GameObject::Create("B");
    auto& b = bObject.AddComponent<BoxCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({ 0, 0 }), &a);
    EXPECT_EQ(Physics2D::OverlapPointAll({ 0, 0 }).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapPoint({ 5, 5 }), nullptr);
    a.SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({ 0, 0 }), &b);
    bObject.GetTransform().SetLocalScale({ 0, 0, 0 }); // a view hidden by scale covers nothing
    EXPECT_EQ(Physics2D::OverlapPoint({ 0, 0 }), nullptr);
    bObject.GetTransform().SetLocalScale({ 1, 1, 1 });
    bObject.SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({ 0, 0 }), nullptr);
    a.SetEnabled(true);
    // Destruction waits for the end of a frame, hence the Frame call. The reference a dangles
    // after it.
    Destroy(a.GetGameObject());
    Frame();
    EXPECT_EQ(Physics2D::OverlapPoint({ 0, 0 }), nullptr);
}

} // namespace
} // namespace engine
