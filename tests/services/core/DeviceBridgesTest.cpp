#include "ServicesFixture.h"

#include "platform/device/AppInfo.h"
#include "services/core/BuildNumber.h"
#include "services/core/CrossPromoHelper.h"
#include "services/core/DeviceDisplay.h"
#include "services/core/HapticFeedback.h"
#include "services/core/IDFAHelper.h"
#include "services/core/IDFAPlugin.h"
#include "services/core/LanguageCode.h"
#include "services/core/NativePopups.h"
#include "services/core/NativeReviewRequest.h"
#include "services/core/OVSScreen.h"
#include "services/core/OpenNativeSettings.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SetAppIdPlugin.h"
#include "services/core/StartupTime.h"
#include "services/storage/PreferencesEx.h"

#include <gmock/gmock.h>

namespace {

using engine::AndroidDevice;
using engine::PluginReply;
using orvani::IDFAHelper;
using servicestest::ServicesTest;

class DeviceBridgesTest : public ServicesTest {
protected:
    AndroidDevice& device = AndroidDevice::Instance();
};

constexpr const char* Zero = "00000000-0000-0000-0000-000000000000";

TEST_F(DeviceBridgesTest, CachedAdvertisingIdAnswersAtOnceWithoutAReceiver)
{
    device.cachedIdfa = "abc-1;False";
    auto task = IDFAHelper::GetAsync();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), "abc-1");
    EXPECT_EQ(engine::GameObject::Find("IDFAPluginAndroidCallback"), nullptr);
    EXPECT_EQ(device.idfaRequests, 0);

    IDFAHelper::Reset();
    device.cachedIdfa = "abc-1;True";
    EXPECT_EQ(IDFAHelper::GetAsync().Result(), Zero);
}

TEST_F(DeviceBridgesTest, NoAnswerWaitsTenSecondsThenGivesTheZeroIdAndAsksAgainNextTime)
{
    device.idfaReply = PluginReply::Silent();
    auto task = IDFAHelper::GetAsync();
    RunFrames(95, 0.1);
    EXPECT_FALSE(task.IsCompleted());
    RunFrames(6, 0.1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), Zero);

    auto again = IDFAHelper::GetAsync();
    EXPECT_EQ(device.idfaRequests, 2);
    EXPECT_EQ(device.ReceiverCount("IDFAPluginAndroidCallback"), 1);
    RunFrames(101, 0.1);
    EXPECT_TRUE(again.IsCompleted());
}

TEST_F(DeviceBridgesTest, LateAnswerIsTakenAtTheNextOneSecondStepAndCached)
{
    device.idfaReply = PluginReply::Answer("late-id;false", 2.5);
    auto task = IDFAHelper::GetAsync();
    RunFrames(25, 0.1);
    EXPECT_FALSE(task.IsCompleted());
    RunFrames(6, 0.1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), "late-id");
    EXPECT_EQ(IDFAHelper::Get(), "late-id");
    EXPECT_TRUE(IDFAHelper::GetAsync().IsCompleted());
    EXPECT_EQ(device.idfaRequests, 1);
}

TEST_F(DeviceBridgesTest, AnswerAfterTheWaitStillFillsTheCache)
{
    device.idfaReply = PluginReply::Answer("very-late;false", 12);
    auto task = IDFAHelper::GetAsync();
    RunFrames(110, 0.1);
    EXPECT_EQ(task.Result(), Zero);
    RunFrames(20, 0.1);
    EXPECT_EQ(IDFAHelper::Get(), "very-late");
}

TEST_F(DeviceBridgesTest, ErrorAndMalformedAnswersGiveTheZeroId)
{
    struct Case {
        const char* name;
        PluginReply reply;
        std::optional<std::string> cached;
        int errorLines;
    };
    const std::vector<Case> cases {
        { "error answer", PluginReply::Error("no play services", 0.5), std::nullopt, 0 },
        { "answer without flag", PluginReply::Answer("just-an-id", 0.5), std::nullopt, 1 },
        { "answer with bad flag", PluginReply::Answer("id;maybe", 0.5), std::nullopt, 1 },
        { "malformed cached", PluginReply::Silent(), "garbage", 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IDFAHelper::Reset();
        device.idfaReply = c.reply;
        device.cachedIdfa = c.cached;
        log.Clear();
        auto task = IDFAHelper::GetAsync();
        RunFrames(20, 0.1);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), Zero);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "advertising-id"), c.errorLines);
    }
}

TEST_F(DeviceBridgesTest, ForceRefreshAsksAgainAndAnnouncesIt)
{
    device.cachedIdfa = "first;false";
    EXPECT_EQ(IDFAHelper::GetAsync().Result(), "first");
    int refreshed = 0;
    auto subscription = IDFAHelper::ForceRefreshed().Subscribe([&] { ++refreshed; });
    device.cachedIdfa = "second;false";
    auto task = IDFAHelper::ForceRefresh();
    EXPECT_EQ(task.Result(), "second");
    EXPECT_EQ(refreshed, 1);
}

TEST_F(DeviceBridgesTest, AppSetIdTimesOutAndTheNextRequestReusesTheReceiver)
{
    device.setAppIdReply = PluginReply::Silent();
    auto first = orvani::SetAppIdPlugin::RequestSetAppId();
    RunFrames(99, 0.1);
    EXPECT_FALSE(first.IsCompleted());
    RunFrames(2, 0.1);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.Result(), std::nullopt);

    device.setAppIdReply = PluginReply::Answer("set-id", 0.3);
    auto second = orvani::SetAppIdPlugin::RequestSetAppId();
    RunFrames(4, 0.1);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result(), "set-id");
    EXPECT_EQ(device.ReceiverCount("SetAppIdPluginAndroidCallback"), 1);
    EXPECT_EQ(device.setAppIdRequests, 2);

    device.setAppIdReply = PluginReply::Answer("", 0.3);
    auto empty = orvani::SetAppIdPlugin::RequestSetAppId();
    RunFrames(4, 0.1);
    EXPECT_EQ(empty.Result(), std::nullopt);

    device.cachedSetAppId = "cached-set-id";
    EXPECT_EQ(orvani::SetAppIdPlugin::RequestSetAppId().Result(), "cached-set-id");
}

TEST_F(DeviceBridgesTest, LanguageCodeForms)
{
    struct Case {
        std::optional<std::string> locale;
        const char* systemLocale;
        const char* expected;
    };
    const std::vector<Case> cases {
        { "zh-Hans-CN", "en-US", "zh-Hans" },
        { "sr-Latn-RS", "en-US", "sr-Latn" },
        { "zh-CN", "zh-CN", "zh-Hans" },
        { "zh-TW", "zh-TW", "zh-Hant" },
        { "zh-CN", "en-US", "zh-CN" },
        { "en-GB", "en-US", "en-GB" },
        { "pt", "pt-BR", "pt" },
        { std::nullopt, "en-US", "en-US" },
        { "", "en-US", "en-US" },
    };
    const auto previous = engine::AppInfo::Current().SystemLocale();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.value_or("(throws)"));
        device.defaultLocale = c.locale;
        engine::AppInfo::Current().SetSystemLocale(c.systemLocale);
        EXPECT_EQ(orvani::LanguageCode::Get(), c.expected);
    }
    engine::AppInfo::Current().SetSystemLocale(previous);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(DeviceBridgesTest, ScreenDensityPrefersRemoteOverridesThenTheBuiltInTable)
{
    auto& config = orvani::SDK::RemoteConfig();
    device.deviceModel = "iPhone13,1";
    config.NewValuesFetched(
        orvani::RemoteConfig::ValueMap { { "ios_screen_dpi_overrides", { { "iPhone13,1", 400 } } } });
    EXPECT_FLOAT_EQ(orvani::OVSScreen::dpi(), 400);
    EXPECT_FLOAT_EQ(orvani::DeviceDisplay::scaleFactor(), 2.5f);

    config.NewValuesFetched(orvani::RemoteConfig::ValueMap {});
    EXPECT_FLOAT_EQ(orvani::OVSScreen::dpi(), 476);

    device.deviceModel = "iphone13,1";
    EXPECT_FLOAT_EQ(orvani::OVSScreen::dpi(), device.screenDpi);

    // A malformed override is logged and left out.
    config.NewValuesFetched(orvani::RemoteConfig::ValueMap { { "ios_screen_dpi_overrides", "wide" } });
    EXPECT_FLOAT_EQ(orvani::OVSScreen::dpi(), device.screenDpi);
    EXPECT_TRUE(log.Contains("ios_screen_dpi_overrides"));
}

TEST_F(DeviceBridgesTest, HapticsFollowTheStoredSwitch)
{
    auto& object = engine::GameObject::Create("Haptics");
    auto& android = object.AddComponent<orvani::AndroidHapticFeedback>();
    auto& haptics = object.AddComponent<orvani::HapticFeedback>();
    haptics.androidHaptic = &android;
    EXPECT_EQ(orvani::HapticFeedback::Instance(), &haptics);
    EXPECT_TRUE(haptics.HapticFeedbackEnabled());

    haptics.Trigger(orvani::HapticFeedbackType::Success);
    haptics.Trigger(orvani::HapticFeedbackType::ImpactHeavy);
    haptics.Trigger(orvani::HapticFeedbackType::ImpactMedium);
    EXPECT_EQ(device.hapticPulses,
        (std::vector<int> { AndroidDevice::VIRTUAL_KEY, AndroidDevice::KEYBOARD_TAP, AndroidDevice::LONG_PRESS }));

    haptics.SetHapticFeedbackEnabled(false);
    haptics.Trigger(orvani::HapticFeedbackType::Success);
    EXPECT_EQ(device.hapticPulses.size(), 3u);
    // Flushed to disk at once.
    EXPECT_NE(data.Read("preferences.json")->find("OVS_HapticFeedback_HapticFeedbackEnabled"), std::string::npos);

    std::filesystem::remove(data / "preferences.json");
    haptics.SetHapticFeedbackEnabled(false);
    EXPECT_FALSE(data.Exists("preferences.json"));

    EXPECT_EQ(orvani::HapticFeedback::GetIOSFeedbackType(orvani::HapticFeedbackType::Failure), 6);
    EXPECT_EQ(orvani::HapticFeedback::GetIOSFeedbackType(orvani::HapticFeedbackType::ImpactLight), 1);
}

TEST_F(DeviceBridgesTest, NativeDialogsCompleteWithTheAnswer)
{
    device.dialogReply = PluginReply::Answer("no", 0.5);
    std::optional<bool> called;
    auto twoButtons = orvani::NativePopups::ShowPopup("T", "M", "Yes", "No", [&](bool yes) { called = yes; });
    EXPECT_FALSE(twoButtons.IsCompleted());
    RunFrames(6, 0.1);
    ASSERT_TRUE(twoButtons.IsCompleted());
    EXPECT_FALSE(twoButtons.Result());
    EXPECT_EQ(called, false);
    EXPECT_EQ(device.shownDialogs.back().buttons, (std::vector<std::string> { "Yes", "No" }));

    auto oneButton = orvani::NativePopups::ShowPopup("T", "M", "Ok", nullptr);
    RunFrames(6, 0.1);
    EXPECT_TRUE(oneButton.Result());

    device.dialogReply = PluginReply::Silent();
    auto open = orvani::NativePopups::ShowPopup("T", "M", "Yes", "No", nullptr);
    RunFrames(100, 0.1);
    EXPECT_FALSE(open.IsCompleted());

    std::string review;
    device.dialogReply = PluginReply::Answer("remind", 0);
    orvani::NativeReviewRequest::RequestAndroidReview(
        "R", "M", "Y", "L", "N", "https://store/app", [&](const std::string& r) { review = r; });
    RunFrames(1);
    EXPECT_EQ(review, "remind");
    EXPECT_EQ(device.shownDialogs.back().storeUrl, "https://store/app");
}

TEST_F(DeviceBridgesTest, SettingsPageOpensTheAppDetailsAndSwallowsFailures)
{
    orvani::OpenNativeSettings::Open();
    ASSERT_EQ(device.startedActivities.size(), 1u);
    const auto& intent = device.startedActivities[0];
    EXPECT_EQ(intent.action, "android.settings.APPLICATION_DETAILS_SETTINGS");
    EXPECT_EQ(intent.data, "package:" + engine::AppInfo::Current().BundleId());
    EXPECT_EQ(intent.categories, std::vector<std::string> { "android.intent.category.DEFAULT" });
    EXPECT_EQ(intent.flags, 0x10000000);

    device.activityFails = true;
    EXPECT_NO_THROW(orvani::OpenNativeSettings::Open());
}

TEST_F(DeviceBridgesTest, InstalledSisterAppsInListOrder)
{
    testsupport::TempDir content;
    servicestest::ScopedContentDir scopedContent(content.Path());
    content.Write("resources/CrossPromoApps.txt",
        R"([{"bundle_id":"com.a","url_scheme":"a"},{"bundle_id":"com.b","url_scheme":"b"},{"bundle_id":"com.c","url_scheme":"c"}])");
    device.installedPackages = { "com.c", "com.a" };
    orvani::SDK::Settings().DebugLogsEnabled = true;

    EXPECT_EQ(orvani::CrossPromoHelper::InstalledApps(), (std::vector<std::string> { "com.a", "com.c" }));
    EXPECT_TRUE(log.Contains("[OVSSDK][CrossPromo] Checking if app installed (\"com.b\", \"b\") -> False"));

    content.Write("resources/CrossPromoApps.txt", "{broken");
    EXPECT_TRUE(orvani::CrossPromoHelper::Apps().empty());
}

TEST_F(DeviceBridgesTest, BuildNumberAndStartupTimeComeFromTheDevice)
{
    device.versionCode = 412;
    EXPECT_EQ(orvani::BuildNumber::GetBuildNumber(), "412");
    device.packageName = "com.other";
    EXPECT_THROW(orvani::BuildNumber::GetBuildNumber(), engine::AndroidJavaException);

    device.processCreatedBeforeEngine = 0.5;
    clock.Advance(2.0);
    EXPECT_EQ(orvani::StartupTime::GetTimeFromStartup(), 2500);
    EXPECT_EQ(orvani::StartupTime::GetTimeFromStartupSysctl(), 0);
}

} // namespace
