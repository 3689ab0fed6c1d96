/*
 * Drives the slot button through a frame loop and watches which animation clip plays.
 * ShowAnimation takes a delay in seconds and opens the button once that time has run;
 * HideAnimation plays the click clip and drops an open still waiting. One button goes through the
 * steps in turn, so a step starts from the state the one before left.
 */
#include "ShopScreenTestSupport.h"

#include "platform/anim/Animation.h"
#include "screenkit/OrvaniButton.h"
#include "shop/BuyInventorySlotButton.h"

namespace shoptest {
namespace {

class BuyInventorySlotButtonTest : public ShopScreenFixture {
protected:
    BuyInventorySlotButtonTest()
        : button(BuyInventorySlotButton::Create(root->GetTransform()))
        , clips(*button.GetGameObject().GetComponent<engine::Animation>())
    { }
    BuyInventorySlotButton& button;
    engine::Animation& clips;
};

TEST_F(BuyInventorySlotButtonTest, OpensAfterItsDelayAndPlaysTheClickClipWhenHidden)
{
    button.SetPrice(1250);
    EXPECT_EQ(button.priceLabel->Text(), "1250");

    button.ShowAnimation(0);
    EXPECT_TRUE(clips.IsPlaying(BuyInventorySlotButton::OpenClip));

    button.ShowAnimation(0.5);
    EXPECT_FALSE(clips.IsPlaying(BuyInventorySlotButton::OpenClip)) << "the off clip first";
    // 27 frames are 0.45 s, just short of the 0.5 s delay; 4 more make about 0.52 s, just past it.
    world.loop.RunFrames(27, 1.0 / 60);
    EXPECT_FALSE(clips.IsPlaying(BuyInventorySlotButton::OpenClip));
    world.loop.RunFrames(4, 1.0 / 60);
    EXPECT_TRUE(clips.IsPlaying(BuyInventorySlotButton::OpenClip));

    button.ShowAnimation(0.5);
    button.HideAnimation();
    EXPECT_TRUE(clips.IsPlaying(BuyInventorySlotButton::ClickClip));
    world.loop.RunFrames(60, 1.0 / 60);
    EXPECT_FALSE(clips.IsPlaying(BuyInventorySlotButton::OpenClip)) << "a hide cancels the pending open";

    int clicks = 0;
    auto clicked = button.Clicked.Subscribe([&] { ++clicks; });
    button.GetGameObject().GetComponentInChildren<OrvaniButton>()->Press();
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace shoptest
