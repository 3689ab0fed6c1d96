// A prop with an outline reveals with sparkles that start inside its outline, concave notch
// excluded.
#include "PostcardSceneFixture.h"
#include "hud/PolygonShapeToMesh.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/render/Mesh.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

namespace {

using namespace scenetest;

// Adds a prop B with a concave outline to the fixture's scene. A mesh that ignored the inner
// corner at (100, 100) would show up twice: in its area and in sparkles inside the notch.
class PropSparklesTest : public PostcardSceneFixture {
protected:
    // An L: the square 0..200 without its top-right quarter.
    static nlohmann::json WithOutlinedProp()
    {
        auto json = Description();
        json["objects"].push_back(nlohmann::json::parse(R"({"id": "B", "layer": 1, "element": {"position": [0, 0]},
            "outline": [[0, 0], [200, 0], [200, 100], [100, 100], [100, 200], [0, 200]]})"));
        return json;
    }
};

TEST_F(PropSparklesTest, TheRevealSparklesFromInsideTheOutline)
{
    auto& scene = Build({ "A" }, WithOutlinedProp());
    auto& prop = *scene.GetItemPresenters().at("B").back();
    ASSERT_NE(prop.shapeOutline, nullptr);
    // The sparkles' object is still switched off at this point, hence the true, which asks for
    // inactive children as well.
    auto* sparkles = prop.GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true).at(0);
    EXPECT_FALSE(sparkles->GetGameObject().ActiveSelf());

    ASSERT_TRUE(scene.SetOrderComplete("B"));
    // The 180 frames give the reveal time to switch the sparkles on and hand them their mesh.
    RunFrames(60 * 3);
    ASSERT_TRUE(sparkles->GetGameObject().ActiveSelf());
    ASSERT_EQ(sparkles->shape.shapeType, engine::ParticleSystem::ShapeType::Mesh);
    ASSERT_NE(sparkles->shape.mesh, nullptr);
    // Three cuts of the L's six corners cover its area, 30000.
    const auto& mesh = *sparkles->shape.mesh;
    // A simple polygon of n corners splits into n - 2 triangles, here 6 - 2 = 4.
    ASSERT_EQ(mesh.TriangleCount(), 4u);
    float area = 0;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const auto& a = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t * 3])];
        const auto& b = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t * 3 + 1])];
        const auto& c = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t * 3 + 2])];
        // Half the length of the cross product is the triangle's area, whatever its winding.
        // Lengths never cancel out, so triangles that overlapped would push the sum above 200 *
        // 200 - 100 * 100 = 30000.
        area += 0.5f * engine::Vector3::Cross(b - a, c - a).Magnitude();
    }
    EXPECT_NEAR(area, 30000, 1);

    // Fresh sparkles, caught before they move: each starts in the L, none in its notch.
    sparkles->Clear();
    // Without speed each particle stays where it was emitted, so its position is its starting
    // point.
    sparkles->main.startSpeed = { 0 };
    sparkles->Emit(200);
    ASSERT_EQ(sparkles->ParticleCount(), 200);
    for (const auto& particle : sparkles->Particles()) {
        const auto p = particle.position;
        // The margin of 0.01 absorbs float rounding at the edges. A point at (150, 150) passes
        // this box check and is caught by the next one; (150, 50) passes both.
        EXPECT_TRUE(p.x >= -0.01f && p.x <= 200.01f && p.y >= -0.01f && p.y <= 200.01f) << p.x << "," << p.y;
        EXPECT_FALSE(p.x > 100.01f && p.y > 100.01f) << p.x << "," << p.y;
    }
}

TEST(PolygonShapeToMeshTriangulate, EitherWindingCoversTheArea)
{
    const std::vector<engine::Vector2> square { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    // The second case is the same square with its corners reversed, so one case runs
    // counterclockwise and the other clockwise.
    const std::vector<std::vector<engine::Vector2>> cases { square, { square.rbegin(), square.rend() } };
    for (const auto& points : cases) {
        const auto mesh = PolygonShapeToMesh::Triangulate(points);
        ASSERT_EQ(mesh.TriangleCount(), 2u);
        float area = 0;
        for (std::size_t t = 0; t < 2; ++t) {
            const auto& a = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t * 3])];
            const auto& b = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t * 3 + 1])];
            const auto& c = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t * 3 + 2])];
            area += 0.5f * engine::Vector3::Cross(b - a, c - a).Magnitude();
        }
        EXPECT_NEAR(area, 100, 0.01f);
    }
    // Two points enclose nothing, and the answer is an empty mesh rather than an exception.
    EXPECT_EQ(PolygonShapeToMesh::Triangulate({ { 0, 0 }, { 1, 1 } }).TriangleCount(), 0u);
}

} // namespace
