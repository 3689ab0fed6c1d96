#include "platform/vendors/AndroidDevice.h"
#include "platform/vendors/CloudAnalyticsSdk.h"
#include "platform/vendors/PushSdk.h"
#include "support/LogCapture.h"
#include "support/LoopFixture.h"

#include <gmock/gmock.h>

namespace {

using engine::AndroidDevice;
using engine::PluginReply;

class AndroidDeviceTest : public testsupport::LoopFixture {
protected:
    // Reset at both ends: the test starts from a clean device whatever ran before, and leaves no
    // replies or settings behind.
    AndroidDeviceTest() { device.Reset(); }
    ~AndroidDeviceTest() override { device.Reset(); }

    AndroidDevice& device = AndroidDevice::Instance();
    testsupport::LogCapture log;
};

TEST_F(AndroidDeviceTest, RepliesArriveLateOnTheNamedReceiver)
{
    std::vector<std::string> received;
    auto registration
        = device.RegisterReceiver("IDFAPluginAndroidCallback", [&](std::string_view method, std::string_view text) {
              received.push_back(std::string(method) + ":" + std::string(text));
          });

    // Each request goes out with the reply set at that moment, so changing idfaReply afterwards
    // doesn't alter a request already made.
    device.idfaReply = PluginReply::Answer("id;false", 1.0);
    device.GetIDFA();
    device.idfaReply = PluginReply::Error("no services", 2.0);
    device.GetIDFA();
    device.idfaReply = PluginReply::Silent();
    device.GetIDFA();

    RunFrames(1, 0.5);
    EXPECT_TRUE(received.empty());
    // Total time is now 2.5 seconds, past the delays of 1 and 2; the silent request still adds
    // nothing.
    RunFrames(4, 0.5);
    EXPECT_EQ(received, (std::vector<std::string> { "OnSuccess:id;false", "OnError:no services" }));
    // Requests are counted when made, so the unanswered one is included.
    EXPECT_EQ(device.idfaRequests, 3);
}

TEST_F(AndroidDeviceTest, MessageToAMissingObjectIsDroppedWithAWarning)
{
    device.setAppIdReply = PluginReply::Answer("x", 0);
    device.GetSetAppId();
    // Even a reply with no delay needs a frame to be delivered.
    RunFrames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "SetAppIdPluginAndroidCallback"), 1);

    auto registration = device.RegisterReceiver("SetAppIdPluginAndroidCallback", [](auto, auto) {});
    EXPECT_EQ(device.ReceiverCount("SetAppIdPluginAndroidCallback"), 1);
    registration.Reset();
    EXPECT_EQ(device.ReceiverCount("SetAppIdPluginAndroidCallback"), 0);
}

TEST_F(AndroidDeviceTest, ResetDropsRepliesOfTheOldPhone)
{
    int calls = 0;
    device.idfaReply = PluginReply::Answer("id;false", 1.0);
    device.GetIDFA();
    device.Reset();
    // Registered after the reset on purpose: a reply left over from before would find this
    // receiver and raise the count.
    auto registration = device.RegisterReceiver("IDFAPluginAndroidCallback", [&](auto, auto) { ++calls; });
    RunFrames(3, 1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(AndroidDeviceTest, SystemCallsFailAsTheDeviceWould)
{
    device.defaultLocale.reset();
    EXPECT_THROW(device.GetDefaultLocale(), engine::AndroidJavaException);
    EXPECT_THROW(device.GetHapticConstant("NO_SUCH"), engine::AndroidJavaException);
    device.hasPlayerView = false;
    EXPECT_THROW(device.PerformHapticFeedback(AndroidDevice::VIRTUAL_KEY), engine::AndroidJavaException);
    device.dialogReply = PluginReply::Error("window gone");
    EXPECT_THROW(device.ShowDialog({}, nullptr), engine::AndroidJavaException);
    device.startupTimeFails = true;
    EXPECT_THROW(device.TimeSinceOnCreate("x"), engine::AndroidJavaException);
    EXPECT_EQ(AndroidDevice::UriFromParts("package", "com.a", ""), "package:com.a");
}

TEST_F(AndroidDeviceTest, CloudSdkAnswersItsDependencyCheckLateOrNever)
{
    auto& sdk = engine::CloudAnalyticsSdk::Instance();
    sdk.Reset();
    std::optional<engine::CloudAnalyticsSdk::DependencyStatus> status;
    // The answer is due after one second: nothing at 0.5, delivered at 0.5 + 0.6 = 1.1.
    sdk.dependencyAnswer = { engine::CloudAnalyticsSdk::DependencyStatus::UnavailableOther, 1.0, true };
    sdk.CheckAndFixDependencies([&](auto s) { status = s; });
    RunFrames(1, 0.5);
    EXPECT_FALSE(status);
    RunFrames(1, 0.6);
    EXPECT_EQ(status, engine::CloudAnalyticsSdk::DependencyStatus::UnavailableOther);

    // Cleared so that the earlier answer can't be mistaken for a new one.
    status.reset();
    sdk.dependencyAnswer.answers = false;
    sdk.CheckAndFixDependencies([&](auto s) { status = s; });
    RunFrames(10, 1.0);
    EXPECT_FALSE(status);
    EXPECT_EQ(sdk.dependencyChecks, 2);

    sdk.SetCustomKey("k", "1");
    sdk.SetCustomKey("k", "2");
    EXPECT_EQ(sdk.CustomKeys().at("k"), "2");
    // The fixture resets only the device, so a test using another singleton cleans up itself.
    sdk.Reset();
}

TEST_F(AndroidDeviceTest, PushSdkWarnsWhenStartedTwice)
{
    auto& push = engine::PushSdk::Instance();
    push.Reset();
    push.Start();
    push.Start();
    // The second start still counts; the warning doesn't refuse it.
    EXPECT_EQ(push.StartCount(), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Push SDK started more than once"), 1);
    push.Reset();
}

} // namespace
