/*
 * Checks the camera's conversions between world, screen and viewport points, the order in which it
 * draws renderers, its rendering to textures and the choice of the main camera. Most expected
 * numbers follow from the 1080 by 1920 picture set in MakeCamera. A small renderer that draws a
 * unit square gives the camera something to draw, first into a plain command list and then into
 * real pixels.
 */
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TtfFonts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include "support/LoopFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// A flat square of one world unit per side at its object's position.
class SquareRenderer : public Renderer {
public:
    Color color = Color::White();
    void Draw(WorldDrawContext& context) override
    {
        const Vector3 p = GetTransform().Position();
        // Goes round from the top left by way of the top right, so the four points outline the
        // square; a crossed order would fold it.
        const Vector3 corners[4] = { p + Vector3 { -0.5f, 0.5f }, p + Vector3 { 0.5f, 0.5f },
            p + Vector3 { 0.5f, -0.5f }, p + Vector3 { -0.5f, -0.5f } };
        float screen[4][2];
        for (int i = 0; i < 4; ++i)
            context.ToScreen(corners[i], screen[i]);
        DrawCommand& command = context.list.BeginMesh(context.prototype);
        context.list.AddQuad(command, screen, 0, 0, 1, 1, color);
    }
};

class CameraTest : public testsupport::LoopFixture {
protected:
    // The tall picture has its centre at pixel (540, 960), which the expected values below rely
    // on.
    Camera& MakeCamera(bool orthographic)
    {
        auto& object = GameObject::Create("Camera");
        auto& camera = object.AddComponent<Camera>();
        camera.orthographic = orthographic;
        camera.SetPixelSize(1080, 1920);
        return camera;
    }
    SceneManager scenes { loop };
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, OrthographicConversionsRoundTrip)
{
    auto& camera = MakeCamera(true);
    // The size is half the height of the view: 2 * 960 units cover 1920 pixels.
    camera.orthographicSize = 960; // one world unit is one pixel
    camera.GetTransform().SetPosition({ 100, 50, -10 });
    // The camera's own position lands in the centre, and z becomes the distance in front of it: 0
    // - (-10) = 10.
    ExpectNear(camera.WorldToScreenPoint({ 100, 50, 0 }), { 540, 960, 10 });
    // Half a width to the right and half a height down is the lower right corner, so viewport y
    // grows upwards; z is 5 + 10.
    ExpectNear(camera.WorldToViewportPoint({ 100 + 540, 50 - 960, 5 }), { 1, 0, 15 });
    for (const Vector3 world : { Vector3 { 0, 0, 0 }, Vector3 { -300, 800, 3 }, Vector3 { 1234, -5, 40 } }) {
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world);
        ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world);
    }
    // 270 / 1080 and 480 / 1920 are both 0.25; z passes through unchanged.
    ExpectNear(camera.ScreenToViewportPoint({ 270, 480, 2 }), { 0.25f, 0.25f, 2 });
    ExpectNear(camera.ViewportToScreenPoint({ 0.5f, 1, 0 }), { 540, 1920, 0 });
}

TEST_F(CameraTest, PerspectiveConversionsRoundTripAndShrinkWithDistance)
{
    auto& camera = MakeCamera(false);
    camera.fieldOfView = 60;
    const float f = std::tan(30 * 3.14159265f / 180);
    // The top edge of a picture of height h fills the view at distance h / 2 / tan(fov / 2).
    const float h = 100;
    // 50 / tan(30°) is about 86.6.
    const float fit = h * 0.5f / f;
    ExpectNear(camera.WorldToViewportPoint({ 0, h / 2, fit }), { 0.5f, 1, fit });
    // Twice the distance halves the offset from the centre, from 0.5 to 0.25, so the edge falls at
    // 0.75.
    ExpectNear(camera.WorldToViewportPoint({ 0, h / 2, 2 * fit }), { 0.5f, 0.75f, 2 * fit });
    camera.GetTransform().SetPosition({ 3, -2, 1 });
    camera.GetTransform().SetLocalEulerAngles({ 0, 20, 0 });
    for (const Vector3 world : { Vector3 { 0, 0, 50 }, Vector3 { -20, 15, 80 }, Vector3 { 40, -30, 200 } }) {
        // The tolerance is wider because float errors grow with the rotation, the division by
        // depth and distances up to 200.
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, 1e-2f);
    }
}

TEST_F(CameraTest, RendersRenderersBySortKeysIntoTargetsOfTheAskedSize)
{
    auto& camera = MakeCamera(true);
    camera.orthographicSize = 5;
    camera.GetTransform().SetPosition({ 0, 0, -10 });
    // Created first but given the higher order, so creation order alone would fail the check
    // below.
    auto& front = GameObject::Create("Front").AddComponent<SquareRenderer>();
    front.sortingOrder = 5;
    auto& back = GameObject::Create("Back").AddComponent<SquareRenderer>();
    back.sortingOrder = 1;
    auto& hidden = GameObject::Create("Hidden").AddComponent<SquareRenderer>();
    hidden.SetEnabled(false);

    DrawList list;
    camera.Render(list);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].name, "Back");
    EXPECT_EQ(list.commands[1].name, "Front");

    HeadlessCameraTarget headless;
    camera.backgroundColor = Color { 0, 0, 1, 1 };
    auto texture = camera.RenderToTexture(270, 480, headless);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 270);
    EXPECT_EQ(texture->Height(), 480);
    // Pixels are packed with red in the highest byte and alpha in the lowest, so opaque blue reads
    // 0x0000ffff.
    EXPECT_EQ(texture->Pixel(0, 0), 0x0000ffffu);
    EXPECT_EQ(headless.LastList().width, 270);
    // A width of 0 gives no texture.
    EXPECT_FALSE(camera.RenderToTexture(0, 10, headless));
}

// Adds nothing to the fixture but gives the pixel test a suite name that a test filter can select.
class CameraRenderTest : public CameraTest { };

TEST_F(CameraRenderTest, SoftwareTargetReadsBackTheDrawnPixels)
{
    EnsureSdlVideo();
    TtfFontProvider fonts;
    auto& camera = MakeCamera(true);
    // The view is 2 units high, so 64 pixels give 32 per unit and the square spans about 16 to 48
    // in both directions: (32, 32) lies inside it, (2, 2) outside.
    camera.orthographicSize = 1; // the unit square fills the middle half of the height
    camera.GetTransform().SetPosition({ 0, 0, -10 });
    camera.backgroundColor = Color::Black();
    auto& square = GameObject::Create("Square").AddComponent<SquareRenderer>();
    square.color = Color { 1, 0, 0, 1 };
    SoftwareCameraTarget target(fonts);
    auto pixels = camera.RenderToTexture(64, 64, target);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->Width(), 64);
    EXPECT_EQ(pixels->Pixel(32, 32), 0xff0000ffu);
    // The mask leaves out alpha, so this checks for black whatever the opacity.
    EXPECT_EQ(pixels->Pixel(2, 2) & 0xffffff00u, 0u);
}

TEST_F(CameraTest, MainIsTheCameraEnabledLastAmongThoseEnabled)
{
    EXPECT_EQ(Camera::Main(), nullptr);
    auto& first = GameObject::Create("First").AddComponent<Camera>();
    auto& second = GameObject::Create("Second").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &second);
    second.SetEnabled(false);
    // Disabling the newest camera hands the role back to the one enabled before it.
    EXPECT_EQ(Camera::Main(), &first);
    // Deactivating the object takes its camera out just as disabling the component does.
    first.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace
} // namespace engine
