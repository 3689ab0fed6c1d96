#include "screenkit/ParticleQuadGraphic.h"

#include "../platform/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace lumvale {
namespace {

class ParticleQuadGraphicTest : public engine::testing::UiFixture {
protected:
    engine::ParticleSystem* system = nullptr;
    ParticleQuadGraphic* graphic = nullptr;

    void SetUp() override
    {
        engine::Canvas& canvas = MakeCanvas("Canvas");
        auto& object = MakeRect("Sparkles", canvas.GetTransform(), { 0, 0 }, { 200, 200 }).GetGameObject();
        object.SetActive(false);
        system = &object.AddComponent<engine::ParticleSystem>();
        system->main.playOnAwake = false;
        system->main.maxParticles = 8;
        system->main.startSpeed = 0;
        system->main.startSize = 10;
        system->emission.rateOverTime = 0;
        system->shape.enabled = false;
        graphic = &object.AddComponent<ParticleQuadGraphic>();
        object.SetActive(true);
    }

    std::size_t Indices()
    {
        engine::DrawList list;
        ui.Layout();
        ui.BuildDrawList(list);
        const auto found = list.Find("Sparkles");
        return found.empty() ? 0 : found[0]->indexCount;
    }
};

TEST_F(ParticleQuadGraphicTest, OneQuadPerSlotWhilePlayingNoneWhenStoppedAndRebuiltForANewMaximum)
{
    loop.RunFrames(1, 0.1);
    EXPECT_EQ(Indices(), 0u) << "a stopped emitter draws nothing";

    system->Play();
    system->Emit(3);
    loop.RunFrames(1, 0.1);
    EXPECT_EQ(Indices(), 8u * 6);
    EXPECT_EQ(graphic->NumParticlesAlive(), 3);
    const auto& mesh = graphic->Mesh();
    EXPECT_NEAR(mesh[1].position.x - mesh[0].position.x, 10, 1e-4f) << "a live slot is a 10-unit quad";
    EXPECT_EQ(mesh[3 * 4].position, mesh[3 * 4 + 2].position) << "a dead slot is a zero-size quad";

    system->main.maxParticles = 20;
    loop.RunFrames(1, 0.1);
    EXPECT_EQ(Indices(), 20u * 6);
    EXPECT_EQ(graphic->Mesh().size(), 80u);
}

TEST(ParticleQuadGeometryTest, SheetFramesAndRotatedCorners)
{
    engine::ParticleSystem::TextureSheetAnimationModule sheet;
    sheet.enabled = true;
    sheet.numTilesX = 4;
    sheet.numTilesY = 4;
    engine::Particle halfway;
    halfway.startLifetime = 2;
    halfway.remainingLifetime = 1;
    engine::Vector2 uvs[4];
    ParticleQuadGraphic::FrameUvs(sheet, halfway, uvs);
    // Tile 8: the first column of the third row from the top.
    EXPECT_FLOAT_EQ(uvs[0].x, 0);
    EXPECT_FLOAT_EQ(uvs[1].x, 0.25f);
    EXPECT_FLOAT_EQ(uvs[0].y, 0.5f);
    EXPECT_FLOAT_EQ(uvs[2].y, 0.25f);
    sheet.enabled = false;
    ParticleQuadGraphic::FrameUvs(sheet, halfway, uvs);
    EXPECT_EQ(uvs[0], (engine::Vector2 { 0, 1 }));
    EXPECT_EQ(uvs[2], (engine::Vector2 { 1, 0 }));

    engine::Vector3 corners[4];
    ParticleQuadGraphic::QuadCorners({ 0, 0, 0 }, { 2, 1, 0 }, { 0, 0, 90 }, corners);
    EXPECT_NEAR(corners[0].x, -0.5f, 1e-5f);
    EXPECT_NEAR(corners[0].y, -1, 1e-5f);
    EXPECT_NEAR(corners[0].z, 0, 1e-5f);

    // A turn about z alone takes a shortcut; it lands where the engine's rotation puts the corners.
    const engine::Vector3 size { 3, 2, 1 }, at { 5, -4, 0 };
    for (const engine::Vector3 euler : { engine::Vector3 { 0, 0, 30 }, engine::Vector3 { 20, 40, 30 } }) {
        ParticleQuadGraphic::QuadCorners(at, size, euler, corners);
        const auto q = engine::Quaternion::Euler(euler);
        const engine::Vector3 expected = at + q * engine::Vector3 { 1.5f, -1, 0.5f };
        EXPECT_NEAR(corners[2].x, expected.x, 1e-4f);
        EXPECT_NEAR(corners[2].y, expected.y, 1e-4f);
        EXPECT_NEAR(corners[2].z, expected.z, 1e-4f);
    }
}

} // namespace
} // namespace lumvale
