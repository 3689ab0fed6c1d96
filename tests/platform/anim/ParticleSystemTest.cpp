/*
 * Checks particle simulation and how particles reach a draw list. Some tests run the frame loop
 * with a fixed seed and compare particle counts, while others emit by hand and look at positions,
 * colours, sizes and quad corners. The rendering tests send particles through a camera, a texture
 * snapshot and the canvas UI, and compare pixel positions and draw order. Objects are configured
 * while inactive, since waking a system can start it playing.
 */
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/ParticleRenderers.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UISystem.h"

#include "support/LoopFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class ParticleSystemTest : public testsupport::LoopFixture {
protected:
    ParticleSystem& MakeSystem(std::uint32_t seed)
    {
        auto& object = GameObject::Create("Sparks");
        object.SetActive(false); // configure before it wakes
        auto& system = object.AddComponent<ParticleSystem>();
        // With the automatic seed off, randomSeed alone decides the random lifetimes and speeds,
        // which makes counts repeatable.
        system.useAutoRandomSeed = false;
        system.randomSeed = seed;
        system.main.duration = 1;
        system.main.loop = true;
        system.main.startLifetime = MinMax(0.5f, 1.5f);
        system.main.startSpeed = MinMax(1, 3);
        system.emission.rateOverTime = 10;
        system.emission.bursts = { { 0, 5, 1, 0.01f } };
        object.SetActive(true);
        return system;
    }

    // Takes one count after each 0.1 s frame. The system plays on between calls, so a second call
    // continues where the first ended.
    std::vector<int> Counts(ParticleSystem& system, int frames)
    {
        std::vector<int> counts;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1, 0.1);
            counts.push_back(system.ParticleCount());
        }
        return counts;
    }

    SceneManager scenes { loop };
};

TEST_F(ParticleSystemTest, CountOverTimeIsFixedByTheSeed)
{
    auto& a = MakeSystem(7);
    // 30 frames are 3 s, three loops of the 1 s duration. The first frame shows the 5 burst
    // particles plus 1 from the rate.
    const std::vector<int> first = Counts(a, 30);
    // The burst at 0 plus one particle per 0.1 s; none has died before half a second.
    EXPECT_EQ(std::vector<int>(first.begin(), first.begin() + 4), (std::vector<int> { 6, 7, 8, 9 }));
    // Lifetimes average one second: about ten from the rate plus the burst of each loop.
    for (int i = 20; i < 30; ++i) {
        // 10 from the rate and 5 from the burst make 15 new particles a second, living 1 s on
        // average, so about 15 are alive. The limits leave room for random lifetimes.
        EXPECT_GE(first[i], 7) << "frame " << i;
        EXPECT_LE(first[i], 21) << "frame " << i;
    }
    Destroy(a.GetGameObject());
    RunFrames(1, 0.1);
    auto& b = MakeSystem(7);
    // The new system starts at a later loop time than the first one did, yet gives the same
    // counts: they depend on the seed and not on the clock.
    EXPECT_EQ(Counts(b, 30), first);
    auto& c = MakeSystem(8);
    EXPECT_NE(Counts(c, 30), first);
}

TEST_F(ParticleSystemTest, StoppedSystemsEmitNoMoreAndEndWhenTheLastParticleDies)
{
    auto& system = MakeSystem(1);
    // A constant replaces the random range before a frame has run, so the last particle's time of
    // death is known.
    system.main.startLifetime = 0.5f;
    RunFrames(5, 0.1);
    system.Stop();
    const int live = system.ParticleCount();
    EXPECT_GT(live, 0);
    // Stop ends emission, but the system counts as playing while particles are still alive.
    EXPECT_TRUE(system.IsPlaying());
    RunFrames(1, 0.1);
    EXPECT_LE(system.ParticleCount(), live);
    // With the frame above this makes 0.7 s since Stop, longer than the 0.5 s lifetime.
    RunFrames(6, 0.1);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
    system.main.maxParticles = 3;
    system.Play();
    RunFrames(10, 0.1);
    // The rate alone would keep about 10 * 0.5 = 5 particles alive, so a count of 3 shows the
    // limit at work.
    EXPECT_EQ(system.ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, GravityShapesAndLifetimeModules)
{
    auto& object = GameObject::Create("Fountain");
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    system.main.playOnAwake = false;
    // Without a start speed, gravity is the sole cause of movement.
    system.main.startSpeed = 0;
    system.main.startLifetime = 2;
    system.main.gravityModifier = 1;
    system.main.startSize = 2;
    system.shape.shapeType = ParticleSystem::ShapeType::Circle;
    system.shape.radius = 3;
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.color = Gradient({}, { { 0, 1 }, { 1, 0 } });
    system.sizeOverLifetime.enabled = true;
    // The curve scales the start size: 2 at birth, down to 0 at the end of life.
    system.sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0);
    object.SetActive(true);
    // Emit creates particles at once, even though the system was not started.
    system.Emit(20);
    for (const Particle& p : system.Particles())
        EXPECT_LE(p.position.Magnitude(), 3.0001f);
    // Copied by value, because Advance changes the particle in place.
    const Vector3 start = system.Particles().front().position;
    system.Advance(1);
    const Particle& p = system.Particles().front();
    // Velocity is updated before position: one step gives -9.81, and the particle then moves by
    // that full amount. The exact formula for a fall would give 4.905, so the result depends on
    // the step size.
    EXPECT_NEAR(p.position.y, start.y - 9.81f, 1e-3f); // one step of a second
    // 1 s of a 2 s lifetime is half: alpha 0.5, and size 2 * 0.5 = 1.
    EXPECT_NEAR(system.CurrentColor(p).a, 0.5f, 1e-4f);
    EXPECT_NEAR(system.CurrentSize(p), 1, 1e-4f);
}

TEST(ParticleQuads, TextureSheetFrameAndRotatedCorners)
{
    // The system belongs to no GameObject here; the frame and corner calculations work from its
    // settings and the particle passed in.
    ParticleSystem system;
    system.textureSheetAnimation = { true, 4, 4, 1 };
    Particle half;
    half.startLifetime = 2;
    half.remainingLifetime = 1;
    // Halfway through its life on a 4 x 4 sheet: tile 8, first column of the third row from the top.
    const Rect uv = system.FrameUv(half);
    EXPECT_FLOAT_EQ(uv.x, 0);
    // Half of 16 tiles is tile 8, which is row 2, column 0. v counts from the bottom, so the third
    // row from the top begins at 1 - 3 * 0.25 = 0.25.
    EXPECT_FLOAT_EQ(uv.y, 0.25f);
    EXPECT_FLOAT_EQ(uv.width, 0.25f);

    Particle turned;
    turned.startSize = 2;
    turned.rotation = 90;
    Vector3 corners[4];
    system.QuadCorners(turned, corners);
    EXPECT_NEAR(corners[0].x, -1, 1e-5f); // top-left (-1, 1) turned a quarter counter-clockwise
    EXPECT_NEAR(corners[0].y, -1, 1e-5f);
    // The second corner is the top-right (1, 1); a quarter turn maps (x, y) to (-y, x), giving
    // (-1, 1).
    EXPECT_NEAR(corners[1].x, -1, 1e-5f);
    EXPECT_NEAR(corners[1].y, 1, 1e-5f);
}

TEST_F(ParticleSystemTest, WorldRendererDrawsOneQuadPerParticleThroughTheCamera)
{
    auto& cameraObject = GameObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({ 0, 0, -10 });
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetPixelSize(200, 100);
    // Half the visible height: 10 units over 100 pixels give 10 pixels per unit.
    camera.orthographicSize = 5;

    auto& object = GameObject::Create("Puff");
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    system.main.playOnAwake = false;
    system.main.startSpeed = 0;
    system.main.startSize = 1;
    system.shape.enabled = false;
    object.AddComponent<ParticleSystemRenderer>();
    object.SetActive(true);
    object.GetTransform().SetPosition({ 2, 1, 0 });
    system.Emit(3);

    DrawList list;
    camera.Render(list);
    ASSERT_EQ(list.Find("Puff").size(), 1u);
    // Three quads of 6 indices each in a single command.
    EXPECT_EQ(list.Find("Puff")[0]->indexCount, 18u);
    // A unit quad at (2, 1): 10 pixels per unit, centred at (120, 40) in draw-list pixels (y down).
    EXPECT_NEAR(list.vertices[0].x, 115, 1e-3f);
    EXPECT_NEAR(list.vertices[0].y, 35, 1e-3f);

    HeadlessCameraTarget target;
    auto texture = camera.RenderToTexture(50, 25, target);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 50);
    EXPECT_EQ(texture->Height(), 25);
    EXPECT_EQ(target.LastList().Find("Puff").size(), 1u);
    // Rendering a 50 x 25 snapshot leaves the camera's own pixel size as it was.
    EXPECT_EQ(camera.PixelWidth(), 200);
}

TEST_F(ParticleSystemTest, SpritesAndParticlesDrawTogetherByLayerThenOrder)
{
    // The position in this list decides the layer order: Default is drawn first and Drag last.
    SortingLayers::Define({ "Default", "Board", "Drag" });
    auto& cameraObject = GameObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({ 0, 0, -10 });
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetPixelSize(200, 100);
    const auto sprite = Sprite::Create(std::make_shared<Texture>("tile", 10, 10));
    auto makeSprite = [&](const char* name, const char* layer, int order) -> SpriteRenderer& {
        auto& renderer = GameObject::Create(name).AddComponent<SpriteRenderer>();
        renderer.sprite = sprite;
        renderer.sortingLayerName = layer;
        renderer.sortingOrder = order;
        return renderer;
    };
    // The layer outranks the order: Held has the lowest order but is drawn last, because Drag is
    // the last layer.
    makeSprite("Held", "Drag", -5);
    makeSprite("Floor", "Board", 10);
    auto& puff = GameObject::Create("Puff");
    puff.SetActive(false);
    auto& system = puff.AddComponent<ParticleSystem>();
    system.main.playOnAwake = false;
    system.main.startSpeed = 0;
    system.shape.enabled = false;
    auto& particles = puff.AddComponent<ParticleSystemRenderer>();
    particles.sortingLayerName = "Board";
    particles.sortingOrder = 20;
    puff.SetActive(true);
    system.Emit(2);
    makeSprite("Tile", "Board", 20); // enabled after the particles: on top of them

    // Lists command names in drawing order, so one comparison covers both the order and the number
    // of draws.
    auto drawOrder = [](const DrawList& list) {
        std::vector<std::string> names;
        for (const auto& command : list.commands)
            names.emplace_back(command.name);
        return names;
    };
    const std::vector<std::string> expected { "Floor", "Puff", "Tile", "Held" };
    DrawList list;
    camera.Render(list);
    EXPECT_EQ(drawOrder(list), expected);
    EXPECT_EQ(list.Find("Puff").at(0)->sortingLayer, SortingLayers::Value("Board"));
    EXPECT_EQ(list.Find("Held").at(0)->sortingLayer, SortingLayers::Value("Drag"));

    // A snapshot holds the same, and the canvas UI drawing through the camera puts them in the same order.
    HeadlessCameraTarget target;
    ASSERT_TRUE(camera.RenderToTexture(100, 50, target));
    EXPECT_EQ(drawOrder(target.LastList()), expected);
    FixedFontProvider fonts;
    UISystem ui { fonts, ScreenMetrics { 200, 100, 160 } };
    // The list still holds the camera's commands from above. Equal names afterwards show that
    // BuildDrawList starts it afresh and does not append.
    ui.BuildDrawList(list, &camera);
    EXPECT_EQ(drawOrder(list), expected);

    // The layer name is looked up again at the next render. Default comes first, so Puff goes
    // below Floor despite its higher order.
    particles.sortingLayerName = "Default";
    camera.Render(list);
    EXPECT_EQ(drawOrder(list), (std::vector<std::string> { "Puff", "Floor", "Tile", "Held" }));
    // The layers are global state, so the extra ones are removed before other tests run.
    SortingLayers::Define({ "Default" });
}

} // namespace
} // namespace engine
