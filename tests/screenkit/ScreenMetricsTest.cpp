#include "support/LogCapture.h"
#include "support/LoopFixture.h"

#include "platform/render/FontMetrics.h"
#include "platform/render/OrientationRequests.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/vendors/AndroidDevice.h"
#include "screenkit/IPhoneXCheck.h"
#include "screenkit/ReferenceResolutionSwitcher.h"
#include "screenkit/ScreenManager.h"
#include "screenkit/UIPaddingInPixels.h"
#include "services/core/SDK.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

// An ads manager whose banner type the test sets.
struct BannerAds : orvani::IAdManager {
    void Init() override { }
    orvani::BannerType GetBannerType() const override { return banner; }
    orvani::BannerType banner = orvani::BannerType::Banner;
};

class ScreenMetricsTest : public testsupport::LoopFixture {
protected:
    engine::SceneManager scenes { loop };
    engine::FixedFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { 1080, 1920, 160 } };
    engine::GameObject* root = nullptr;
    screenkit::ScreenManager* screens = nullptr;
    int changes = 0;
    engine::Subscription counting;

    ScreenMetricsTest()
    {
        engine::AndroidDevice::Instance().Reset();
        engine::AndroidDevice::Instance().screenDpi = 160;
        engine::OrientationRequests::Current().TakePending();
        loop.SetRender([this] { ui.Layout(); });
        root = &engine::GameObject::Create("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        ui.Layout();
    }
    ~ScreenMetricsTest() override
    {
        orvani::SDK::Reset();
        engine::AndroidDevice::Instance().Reset();
    }

    screenkit::ScreenManager& StartScreens()
    {
        screens = &root->AddComponent<screenkit::ScreenManager>();
        counting = screens->ScreenChanged.Subscribe([this] { ++changes; });
        RunFrames(1);
        return *screens;
    }

    void SetScreen(int width, int height, engine::ScreenOrientation orientation, std::optional<engine::Rect> safe = {})
    {
        engine::ScreenMetrics metrics { width, height, 160 };
        metrics.orientation = orientation;
        metrics.safeArea = safe;
        ui.SetScreen(metrics);
        ui.Layout();
    }

    engine::RectTransform& Element(const char* name)
    {
        auto& object = engine::GameObject::Create(name, &root->GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({ 200, 100 });
        return rect;
    }
};

TEST_F(ScreenMetricsTest, ARotationRaisesScreenChangedWithinTheCheckInterval)
{
    StartScreens();
    EXPECT_EQ(changes, 1);
    RunFrames(30);
    EXPECT_EQ(changes, 1);

    SetScreen(1920, 1080, engine::ScreenOrientation::LandscapeLeft);
    // One check interval and the frame that runs it.
    ASSERT_TRUE(RunUntil([&] { return changes == 2; }, 20));
    EXPECT_TRUE(screens->IsLandscapeOrientation());
    RunFrames(30);
    EXPECT_EQ(changes, 2);

    // An unknown orientation alone is no change; a density change alone is.
    SetScreen(1920, 1080, engine::ScreenOrientation::Unknown);
    RunFrames(30);
    EXPECT_EQ(changes, 2);
    engine::AndroidDevice::Instance().screenDpi = 480;
    RunFrames(30);
    EXPECT_EQ(changes, 3);
}

TEST_F(ScreenMetricsTest, TheDefaultsCountNoDeviceAsWideAndNeverRotate)
{
    StartScreens();
    RunFrames(3);
    EXPECT_FALSE(screens->IsWideScreen());
    EXPECT_FALSE(screens->IsWideForBigBanner());
    EXPECT_TRUE(engine::OrientationRequests::Current().Pending().empty());

    // 1536 x 2048 pixels at 132 dpi: a diagonal of over 19 inches.
    auto& tablet = root->AddComponent<ReferenceResolutionSwitcher>();
    screens->minWidescreenDiagonalInInches = 7;
    engine::AndroidDevice::Instance().screenDpi = 132;
    SetScreen(1536, 2048, engine::ScreenOrientation::Portrait);
    RunFrames(1);
    EXPECT_TRUE(screens->IsWideScreen());
    tablet.ApplyCanvasResolution();
    EXPECT_EQ(root->GetComponent<engine::CanvasScaler>()->referenceResolution.x, 1536);
}

TEST_F(ScreenMetricsTest, AWideDeviceAsksForAutoRotationWithoutUpsideDownUnderANotch)
{
    engine::ScreenMetrics notch { 1080, 1920, 160 };
    notch.SetInsets(90, 0);
    ui.SetScreen(notch);
    root->SetActive(false);
    screens = &root->AddComponent<screenkit::ScreenManager>();
    screens->minWidescreenDiagonalInInches = 5;
    root->SetActive(true);
    RunFrames(3);
    const auto requests = engine::OrientationRequests::Current().TakePending();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].orientation, engine::ScreenOrientation::AutoRotation);
    ASSERT_TRUE(requests[1].autorotate);
    EXPECT_TRUE(requests[1].autorotate->landscapeLeft);
    EXPECT_FALSE(requests[1].autorotate->portraitUpsideDown);
}

TEST_F(ScreenMetricsTest, TheSafeAreaIsCachedAndAnAllZeroReportKeepsTheCache)
{
    StartScreens();
    SetScreen(1080, 1920, engine::ScreenOrientation::Portrait, engine::Rect { 0, 40, 1080, 1790 });
    EXPECT_TRUE(screens->HasTopSafeArea());
    EXPECT_FLOAT_EQ(screens->GetTopSafeAreaOffset(), 90);
    EXPECT_FLOAT_EQ(screens->GetBottomSafeAreaOffset(), 40);
    SetScreen(1080, 1920, engine::ScreenOrientation::Portrait, engine::Rect {});
    EXPECT_FLOAT_EQ(screens->GetTopSafeAreaOffset(), 90);
    EXPECT_TRUE(screens->HasBottomSafeArea());
    // A report reaching outside the screen is cut to it.
    SetScreen(1080, 1920, engine::ScreenOrientation::Portrait, engine::Rect { -50, -100, 1200, 2100 });
    EXPECT_FALSE(screens->HasTopSafeArea());
    EXPECT_FALSE(screens->HasBottomSafeArea());
}

TEST_F(ScreenMetricsTest, ASafeAreaAdjustmentIsAppliedOnceAndRemovedOnce)
{
    StartScreens();
    auto& bar = Element("TopBar");
    auto& check = bar.GetGameObject().AddComponent<IPhoneXCheck>();
    check.mode = IPhoneXCheck::Mode::Height;
    check.padding = 60;
    RunFrames(1);
    EXPECT_FLOAT_EQ(bar.SizeDelta().y, 100);

    SetScreen(1080, 1920, engine::ScreenOrientation::Portrait, engine::Rect { 0, 0, 1080, 1830 });
    screens->ScreenChanged.Invoke();
    screens->ScreenChanged.Invoke();
    EXPECT_FLOAT_EQ(bar.SizeDelta().y, 160);
    EXPECT_TRUE(check.AdjustmentEnabled());
    SetScreen(1080, 1920, engine::ScreenOrientation::Portrait, engine::Rect { 0, 0, 1080, 1920 });
    screens->ScreenChanged.Invoke();
    screens->ScreenChanged.Invoke();
    EXPECT_FLOAT_EQ(bar.SizeDelta().y, 100);

    // Forced on every element that lacks it, once.
    auto& list = Element("List");
    auto& group = list.GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
    auto& listCheck = list.GetGameObject().AddComponent<IPhoneXCheck>();
    listCheck.mode = IPhoneXCheck::Mode::LayoutGroupTopPadding;
    listCheck.padding = 30.7f;
    RunFrames(1);
    IPhoneXCheck::ForceApply();
    IPhoneXCheck::ForceApply();
    EXPECT_FLOAT_EQ(group.padding.top, 30);
    EXPECT_FLOAT_EQ(bar.SizeDelta().y, 160);
}

TEST_F(ScreenMetricsTest, BannerPaddingFollowsTheBannerTypeWithoutAccumulating)
{
    auto ads = std::make_shared<BannerAds>();
    orvani::SDK::AdsSlot().Set(ads);
    StartScreens();
    auto& panel = Element("Panel");
    panel.SetAnchors({ 0, 0 }, { 1, 1 });
    panel.SetOffsetMin({ 0, 0 });
    panel.SetOffsetMax({ 0, 0 });
    auto& padding = panel.GetGameObject().AddComponent<UIPaddingInPixels>();
    padding.smallBannerPadding = 96;
    padding.bigBannerPadding = 192;
    RunFrames(1);
    // 96 density-independent pixels of a 1920-pixel screen at 160 dpi, on a 1920-unit canvas.
    EXPECT_FLOAT_EQ(panel.OffsetMin().y, 96);
    screens->ScreenChanged.Invoke();
    EXPECT_FLOAT_EQ(panel.OffsetMin().y, 96);
    ads->banner = orvani::BannerType::BigBanner;
    screens->ScreenChanged.Invoke();
    EXPECT_FLOAT_EQ(panel.OffsetMin().y, 192);
    ads->banner = orvani::BannerType::Banner;
    screens->ScreenChanged.Invoke();
    EXPECT_FLOAT_EQ(panel.OffsetMin().y, 96);

    // A screen of no size yet gives no room.
    SetScreen(0, 0, engine::ScreenOrientation::Portrait);
    screens->ScreenChanged.Invoke();
    EXPECT_FLOAT_EQ(panel.OffsetMin().y, 0);
}

} // namespace
