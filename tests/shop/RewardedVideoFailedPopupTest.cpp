/*
 * Pushes the popup onto a navigation host, presses its close button and expects an empty stack
 * once the closing frames have run.
 */
#include "screenkit/NavigationFixture.h"

#include "platform/ui/Selectable.h"
#include "shop/RewardedVideoFailedPopup.h"

#include <gtest/gtest.h>

namespace {

using lumvale::RewardedVideoFailedPopup;

class RewardedVideoFailedPopupTest : public screenkittest::NavigationFixture<> {
protected:
    // Registered before a test pushes the popup, so the factory has a template for it.
    RewardedVideoFailedPopupTest() { factory->ScreenTemplates.push_back(RewardedVideoFailedPopup::Template()); }
};

TEST_F(RewardedVideoFailedPopupTest, ItsButtonClosesItThroughTheNavigation)
{
    auto* popup = host->Push<RewardedVideoFailedPopup>(false);
    ASSERT_NE(popup, nullptr);
    RunFrames(30);
    ASSERT_EQ(host->Stack().size(), 1u);
    ASSERT_NE(popup->closeButton, nullptr);
    popup->closeButton->Press();
    RunFrames(120);
    EXPECT_TRUE(host->Stack().empty());
}

} // namespace
