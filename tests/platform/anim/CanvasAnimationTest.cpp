/*
 * Checks tween shortcuts and particle drawing on a canvas. The fixture ties a tween manager to the
 * UI fixture's loop, so running frames moves the tweens. The particle test instead emits by hand
 * and inspects the draw list that the UI builds.
 */
#include "platform/anim/ParticleRenderers.h"
#include "platform/anim/TweenManager.h"
#include "platform/anim/TweenShortcuts.h"

#include "../ui/UiFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class CanvasAnimationTest : public testing::UiFixture {
protected:
    TweenManager tweens { loop };
    // The default step of 0.25 s makes two frames half a second, the midpoint of a one-second
    // tween.
    void Frames(int n, double dt = 0.25) { loop.RunFrames(n, dt); }
};

TEST_F(CanvasAnimationTest, ShortcutsTweenVectorsAndColoursOfTheirTargets)
{
    Canvas& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Panel", canvas.GetTransform());
    auto& group = image.GetGameObject().AddComponent<CanvasGroup>();
    TweenAnchoredPosition(image.Rect(), { 100, -40 }, 1).SetEase(Ease::Linear);
    TweenColor(image, Color { 0, 0, 0, 1 }, 1).SetEase(Ease::Linear);
    TweenAlpha(group, 0, 0.5f).SetEase(Ease::Linear);
    TweenScale(image.GetTransform(), { 2, 2, 1 }, 1).SetEase(Ease::InQuad);
    // After 0.5 s the one-second tweens are halfway and the alpha tween has ended. InQuad gives
    // 0.5 * 0.5 = 0.25, so the scale has gone from 1 to 1.25.
    Frames(2);
    EXPECT_NEAR(image.Rect().AnchoredPosition().x, 50, 1e-3f);
    EXPECT_NEAR(image.Rect().AnchoredPosition().y, -20, 1e-3f);
    EXPECT_NEAR(image.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(group.alpha, 0, 1e-4f);
    EXPECT_NEAR(image.GetTransform().LocalScale().x, 1.25f, 1e-4f);
    // Kill matches the exact target object, not everything on the same GameObject, and returns how
    // many tweens it stopped.
    EXPECT_EQ(Tweens::Kill(image), 1); // the colour tween; the others target the rect and the group
    Frames(2);
    EXPECT_NEAR(image.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(image.Rect().AnchoredPosition().x, 100, 1e-3f);
}

TEST_F(CanvasAnimationTest, ParticleGraphicDrawsLiveParticlesAsCanvasQuads)
{
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect = MakeRect("Confetti", canvas.GetTransform(), { 0, 0 }, { 200, 200 });
    GameObject& object = rect.GetGameObject();
    // Kept inactive while it is set up, so that playOnAwake is already false when it wakes.
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    system.main.playOnAwake = false;
    // With no speed and no shape the particles stay at the centre, which makes the vertex
    // positions predictable.
    system.main.startSpeed = 0;
    system.main.startSize = 10;
    system.shape.enabled = false;
    auto& graphic = object.AddComponent<ParticleGraphic>();
    graphic.color = Color { 1, 0, 0, 1 };
    object.SetActive(true);

    DrawList list;
    ui.Layout();
    ui.BuildDrawList(list);
    // With no live particles the graphic adds no draw command at all.
    EXPECT_TRUE(list.Find("Confetti").empty());

    system.Emit(4);
    ui.BuildDrawList(list);
    ASSERT_EQ(list.Find("Confetti").size(), 1u);
    // All four particles share one command: 4 quads * 6 indices = 24.
    EXPECT_EQ(list.Find("Confetti")[0]->indexCount, 24u);
    // A 10-unit quad at the centre of a 1080 x 1920 screen.
    const DrawVertex& topLeft = list.vertices[list.indices[list.Find("Confetti")[0]->firstIndex]];
    EXPECT_NEAR(topLeft.x, 535, 1e-2f);
    EXPECT_NEAR(topLeft.y, 955, 1e-2f);
    // Colours are stored as bytes in the vertex, so a red of 1 becomes 255.
    EXPECT_EQ(topLeft.r, 255);
    EXPECT_EQ(topLeft.g, 0);
}

} // namespace
} // namespace engine
