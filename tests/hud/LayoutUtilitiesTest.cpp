/*
 * Checks three small hud helpers: edge offsets of a rect, a fill bar, and an element that plays
 * clips as it appears and goes. The first two tests read geometry straight from the rects. The
 * last one drives the frame loop in 0.01 s steps, because its clips play over time.
 */
#include "hud/HideableElement.h"
#include "hud/ProgressBar.h"
#include "hud/UIRectExtensions.h"

#include "../platform/ui/UiFixture.h"
#include "../screenkit/KitTestSupport.h"

#include <gtest/gtest.h>

namespace lumvale {
namespace {

class LayoutUtilitiesTest : public engine::testing::UiFixture { };

TEST_F(LayoutUtilitiesTest, EdgeOffsetsMoveOneCornerCoordinateEach)
{
    engine::Canvas& canvas = MakeCanvas("Canvas");
    auto& rect = MakeRect("Panel", canvas.GetTransform());
    rect.SetAnchors({ 0, 0 }, { 1, 1 });
    rect.SetOffsetMin({ 0, 0 });
    rect.SetOffsetMax({ 0, 0 });
    UIRectExtensions::Left(UIRectExtensions::Top(rect, 20), 10);
    UIRectExtensions::Bottom(UIRectExtensions::Right(rect, 30), 40);
    EXPECT_EQ(rect.OffsetMin(), (engine::Vector2 { 10, 40 }));
    EXPECT_EQ(rect.OffsetMax(), (engine::Vector2 { -30, -20 }));
    // The padding replaces the four earlier offsets rather than adding to them: with 5, the rect
    // reaches 5 units past its parent at left and right and sits 5 units inside it at bottom and
    // top.
    UIRectExtensions::SetPaddingOnAllSides(rect, 5);
    EXPECT_EQ(rect.OffsetMin(), (engine::Vector2 { -5, 5 }));
    EXPECT_EQ(rect.OffsetMax(), (engine::Vector2 { 5, -5 }));
}

TEST_F(LayoutUtilitiesTest, ProgressBarFillsTheLeftFractionUnclamped)
{
    engine::Canvas& canvas = MakeCanvas("Canvas");
    auto& bar = MakeRect("Bar", canvas.GetTransform(), { 0, 0 }, { 400, 40 });
    auto& fill = MakeRect("Fill", bar);
    fill.SetAnchors({ 0, 0 }, { 1, 1 });
    // With stretched anchors and no size delta the fill's width comes from its anchors alone, so
    // 0.25 of the 400-wide bar is 100.
    fill.SetSizeDelta({ 0, 0 });
    auto& progress = bar.GetGameObject().AddComponent<ProgressBar>();
    progress.fill = &fill;
    progress.SetValue(0.25f);
    ui.Layout();
    EXPECT_FLOAT_EQ(fill.Size().x, 100);
    EXPECT_FLOAT_EQ(progress.GetValue(), 0.25f);
    progress.SetValue(1.5f);
    EXPECT_FLOAT_EQ(progress.GetValue(), 1.5f);
}

TEST_F(LayoutUtilitiesTest, HideableElementOpensOnceAndShowThenHideQueuesItsClips)
{
    auto& object = engine::GameObject::Create("Badge");
    // The object stays inactive until its clips are assigned, so they are in place when the
    // element first wakes.
    object.SetActive(false);
    auto& player = object.AddComponent<engine::Animation>();
    auto& element = object.AddComponent<HideableElement>();
    element.offAnimation = kittest::Clip("Off", 0.1f);
    element.openAnimation = kittest::Clip("Open", 0.1f);
    element.closeAnimation = kittest::Clip("Close", 0.1f);
    object.SetActive(true);
    loop.RunFrames(1, 0.01);
    EXPECT_TRUE(player.IsPlaying("Off"));

    element.SetVisible(true);
    EXPECT_TRUE(player.IsPlaying("Open"));
    player.GetState("Open")->time = 0.05f;
    element.SetVisible(true);
    EXPECT_FLOAT_EQ(player.GetState("Open")->time, 0.05f) << "already visible: the open clip is not restarted";

    element.ShowThenHide();
    EXPECT_FALSE(element.currentlyVisible);
    // Twelve frames are 0.12 s: enough to end the 0.1 s open clip, too short to end the close clip
    // queued after it.
    loop.RunFrames(12, 0.01);
    EXPECT_TRUE(player.IsPlaying("Close"));
}

} // namespace
} // namespace lumvale
