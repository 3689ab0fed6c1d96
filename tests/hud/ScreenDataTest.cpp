/*
 * Checks how a screen's size, density and safe area become layout decisions. Measure turns raw
 * pixels into a ScreenData, LayoutAdjuster moves a rect according to that data and its condition
 * flags, and ScreenManager measures the running screen and raises a static event when the values
 * change enough. The manager test joins the three: an adjuster activated later picks up the
 * current data.
 */
#include "hud/ScreenData.h"
#include "hud/LayoutAdjuster.h"
#include "hud/ScreenManager.h"

#include "../platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumvale {
namespace {

TEST(ScreenDataTest, APhoneOf1080By2400At420DpiIsANarrowPortraitPhone)
{
    // 80 px above the safe area, 40 below, on a canvas 1920 units tall.
    const auto data = ScreenData::Measure(1080, 2400, 420, { 0, 40, 1080, 2280 }, 1920, 7);
    // 1080 / 420 is 2.571 inches and 2400 / 420 is 5.714, so the diagonal is about 6.266, below
    // the tablet size of 7 passed in.
    EXPECT_NEAR(data.ScreenWidthInInches, 2.5714f, 1e-3f);
    EXPECT_NEAR(data.ScreenDiagonalInInches, 6.2656f, 1e-3f);
    EXPECT_TRUE(data.IsPortrait);
    EXPECT_TRUE(data.IsNarrowDevice);
    EXPECT_FALSE(data.IsTablet);
    // The safe area starts 40 px above the bottom and is 2280 high, which leaves 2400 - 40 - 2280
    // = 80 at the top. On the canvas a pixel is 1920 / 2400 = 0.8 units, giving 64 and 32.
    EXPECT_FLOAT_EQ(data.TopSafeArea, 80);
    EXPECT_FLOAT_EQ(data.BottomSafeArea, 40);
    EXPECT_FLOAT_EQ(data.TopSafeAreaUIScale, 64) << "pixels x reference height / screen height";
    EXPECT_FLOAT_EQ(data.BottomSafeAreaUIScale, 32);

    // A diagonal of exactly the tablet size (3 x 4 inches against 5) is a tablet.
    EXPECT_TRUE(ScreenData::Measure(300, 400, 100, { 0, 0, 300, 400 }, 1920, 5).IsTablet);
}

class LayoutAdjusterTest : public engine::testing::UiFixture {
protected:
    LayoutAdjuster& MakeAdjuster()
    {
        engine::Canvas& canvas = MakeCanvas("Canvas");
        auto& rect = MakeRect("Bar", canvas.GetTransform(), { 0, -100 }, { 500, 200 });
        return rect.GetGameObject().AddComponent<LayoutAdjuster>();
    }
    // Describes a screen by its insets. The reference height equals the default height of 2400, so
    // at that height an inset of 80 px is also 80 canvas units.
    static ScreenData Screen(float topInset, float bottomInset, float width = 1080, float height = 2400)
    {
        return ScreenData::Measure(
            width, height, 420, { 0, bottomInset, width, height - topInset - bottomInset }, 2400, 7);
    }
};

TEST_F(LayoutAdjusterTest, ValidityByConditionFlags)
{
    auto& adjuster = MakeAdjuster();
    struct Case {
        std::uint32_t condition;
        ScreenData screen;
        bool valid;
    };
    using A = LayoutAdjuster;
    // The portrait and landscape flags together accept either orientation, so those two are
    // alternatives, not joint demands. The last row's screen, 3:4 in shape, does not count as
    // narrow.
    for (const Case& c : {
             Case { A::None, Screen(0, 0), true },
             Case { A::DeviceHasTopSafeArea, Screen(0, 0), false },
             Case { A::DeviceHasBottomSafeArea, Screen(0, 0), false },
             Case { A::DeviceHasTopSafeArea, Screen(80, 0), true },
             Case { A::DeviceIsPortrait | A::DeviceIsLandscape, Screen(0, 0), true },
             Case { A::DeviceIsPortrait | A::DeviceIsLandscape, Screen(0, 0, 2400, 1080), true },
             Case { A::DeviceIsNarrow, Screen(0, 0, 1536, 2048), false },
         }) {
        adjuster.condition = c.condition;
        EXPECT_EQ(adjuster.IsValid(c.screen), c.valid) << c.condition;
    }
}

TEST_F(LayoutAdjusterTest, TopInsetMovesFromTheCapturedPositionWithoutAccumulating)
{
    auto& adjuster = MakeAdjuster();
    adjuster.value = LayoutAdjuster::Value::TopSafeArea;
    struct Case {
        float inset;
        float y;
    };
    // An inset above the threshold loses the padding of 40; one at the threshold keeps it all.
    for (const Case& c : { Case { 80, -140 }, Case { 80, -140 }, Case { 10, -110 }, Case { 0, -100 } }) {
        adjuster.Apply(Screen(c.inset, 0));
        EXPECT_FLOAT_EQ(dynamic_cast<engine::RectTransform&>(adjuster.GetTransform()).AnchoredPosition().y, c.y)
            << c.inset;
    }
}

TEST_F(LayoutAdjusterTest, ScreenManagerMeasuresTheScreenRaisesOnChangesAboveTheToleranceAndDrawsItsOverlay)
{
    auto& manager = engine::GameObject::Create("Screen").AddComponent<ScreenManager>();
    std::vector<ScreenData> raised;
    // Subscribed before the first frame, so the manager's first measurement is caught as well.
    auto subscription = ScreenManager::ScreenChanged().Subscribe([&](const ScreenData& d) { raised.push_back(d); });
    loop.RunFrames(1, 1.0 / 60);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_FLOAT_EQ(raised[0].ScreenHeightInInches, 12) << "1920 px at 160 dpi";
    EXPECT_EQ(ScreenManager::Instance(), &manager);

    manager.Measure(1080.1f, 1920, 160, { 0, 0, 1080, 1920 });
    EXPECT_EQ(raised.size(), 1u) << "0.1 px is within the tolerance";
    // The comparison is with the last raised width, 1080, not with the 1080.1 just measured;
    // otherwise a slow drift in steps of 0.1 would go unnoticed.
    manager.Measure(1080.2f, 1920, 160, { 0, 0, 1080, 1920 });
    EXPECT_EQ(raised.size(), 2u);

    // An adjuster made later takes the current measurement at once.
    engine::Canvas& canvas = MakeCanvas("Canvas");
    auto& rect = MakeRect("Wide", canvas.GetTransform(), { 0, 0 }, { 100, 100 });
    // The object is inactive during setup, so that activation applies the adjuster with its
    // condition and target already in place.
    rect.GetGameObject().SetActive(false);
    auto& adjuster = rect.GetGameObject().AddComponent<LayoutAdjuster>();
    adjuster.condition = LayoutAdjuster::DeviceIsPortrait;
    adjuster.targetAnchoredPosition = { 0, 50 };
    rect.GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 50);

    manager.showDebugInfo = true;
    loop.RunFrames(1, 1.0 / 60);
    engine::DrawList list;
    ui.Layout();
    ui.BuildDrawList(list);
    std::string drawn;
    for (const auto* command : list.Find("Text"))
        drawn += list.Text(*command);
    EXPECT_NE(drawn.find("Is Portrait?: true"), std::string::npos) << drawn;
}

} // namespace
} // namespace lumvale
