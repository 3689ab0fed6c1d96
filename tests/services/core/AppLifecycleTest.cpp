#include "ServicesFixture.h"

#include "platform/core/Cancellation.h"
#include "services/core/AppLifecycleHelper.h"
#include "services/core/BaseApplication.h"
#include "services/core/DateTimeWithPause.h"
#include "services/core/EnumerableExtensions.h"
#include "services/core/FileSystem.h"
#include "services/core/SceneSingleton.h"
#include "services/storage/PreferencesEx.h"

#include <gmock/gmock.h>

namespace {

using orvani::SDK;
using servicestest::ServicesTest;

class AppLifecycleTest : public ServicesTest {
protected:
    orvani::AppLifecycleHelper& Helper()
    {
        SDK::InitHostObject();
        return *SDK::LifecycleHelper();
    }
};

TEST_F(AppLifecycleTest, PauseEventsCarryThePauseLengthAndTotalIt)
{
    auto& helper = Helper();
    std::vector<std::pair<bool, float>> events;
    auto subscription = helper.OnApplicationPauseEvent.Subscribe([&](bool p, float s) { events.emplace_back(p, s); });
    const auto before = orvani::DateTimeWithPause::UtcNow();

    clock.Advance(5);
    scenes.BroadcastApplicationPause(true);
    clock.Advance(30);
    EXPECT_FLOAT_EQ(helper.TimeFromLastPause(), 30);
    EXPECT_FLOAT_EQ(helper.TotalPauseTime(), 30);
    scenes.BroadcastApplicationPause(false);
    clock.Advance(5);

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], std::make_pair(true, 0.0f));
    EXPECT_EQ(events[1], std::make_pair(false, 30.0f));
    EXPECT_FLOAT_EQ(helper.TotalPauseTime(), 30);
    EXPECT_FLOAT_EQ(helper.TimeFromLastPause(), 0);
    EXPECT_FLOAT_EQ(before.SecondsPassed(true), 40);
    EXPECT_FLOAT_EQ(before.SecondsPassed(false), 10);
}

TEST_F(AppLifecycleTest, FocusLossIsRemembered)
{
    auto& helper = Helper();
    std::vector<bool> focus;
    auto subscription = helper.OnApplicationFocusEvent.Subscribe([&](bool f) { focus.push_back(f); });
    EXPECT_FLOAT_EQ(helper.TimeFromLastUnfocus(), 0);
    scenes.BroadcastApplicationFocus(false);
    clock.Advance(3);
    scenes.BroadcastApplicationFocus(true);
    clock.Advance(2);
    EXPECT_EQ(focus, (std::vector<bool> { false, true }));
    EXPECT_FLOAT_EQ(helper.TimeFromLastUnfocus(), 5);
}

TEST_F(AppLifecycleTest, HostObjectSurvivesASceneReload)
{
    scenes.RegisterScene("Main", [](engine::Scene&) {});
    SDK::InitHostObject();
    scenes.LoadScene("Main");
    RunFrames(2);
    ASSERT_NE(SDK::HostObject(), nullptr);
    EXPECT_NE(SDK::LifecycleHelper(), nullptr);
}

TEST_F(AppLifecycleTest, RetryCooldownWaitsTheSmallerTimeAndEndsQuietlyWhenCancelled)
{
    struct Case {
        float seconds, maximum;
        double expected;
    };
    for (const auto& c : { Case { 25, 180, 25 }, Case { 250, 180, 180 }, Case { 0.0015f, 10, 0.001 } }) {
        SCOPED_TRACE(c.seconds);
        auto wait = SDK::RetryCooldown(c.seconds, c.maximum);
        if (c.expected >= 1) {
            RunFrames(1, c.expected - 0.5);
            EXPECT_FALSE(wait.IsCompleted());
        }
        RunFrames(1, 1.0);
        EXPECT_TRUE(wait.IsCompletedSuccessfully());
    }

    engine::CancellationTokenSource source;
    auto cancelled = SDK::RetryCooldown(25, 180, source.Token());
    RunFrames(1, 1.0);
    source.Cancel();
    EXPECT_TRUE(cancelled.IsCompletedSuccessfully());

    auto alreadyCancelled = SDK::RetryCooldown(25, 180, source.Token());
    EXPECT_TRUE(alreadyCancelled.IsCompletedSuccessfully());
}

TEST_F(AppLifecycleTest, DebugLogIsWrittenOnlyWhenSwitchedOn)
{
    SDK::Log("quiet");
    SDK::LogError("loud");
    SDK::Settings().DebugLogsEnabled = true;
    SDK::Log("now heard");
    EXPECT_FALSE(log.Contains("quiet"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "loud"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "now heard"), 1);
}

class RecordingApplication : public orvani::BaseApplication {
public:
    int appStarts = 0;

protected:
    void AppStart() override { ++appStarts; }
};

TEST_F(AppLifecycleTest, ApplicationAppliesTheStoredDebugSwitchAndStartsTheServices)
{
    orvani::PreferencesEx::SetBool(orvani::BaseApplication::EnableDebugLogsKey, true);
    auto& app = engine::GameObject::Create("App").AddComponent<RecordingApplication>();

    EXPECT_EQ(orvani::BaseApplication::Instance(), &app);
    EXPECT_TRUE(SDK::Settings().DebugLogsEnabled);
    EXPECT_TRUE(SDK::Initialized());
    EXPECT_TRUE(log.Contains("[OVSSDK] Init"));
    EXPECT_EQ(app.appStarts, 0);
    RunFrames(1);
    EXPECT_EQ(app.appStarts, 1);

    app.ToggleDebugLogs();
    EXPECT_FALSE(SDK::Settings().DebugLogsEnabled);
    EXPECT_EQ(engine::Preferences(data / "preferences.json").GetInt(orvani::BaseApplication::EnableDebugLogsKey, 5), 0);

    // A second application object (a scene reload) finds the services started.
    engine::GameObject::Create("App2").AddComponent<RecordingApplication>();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[OVSSDK] Already initialized"), 1);
}

struct Singleton : orvani::SceneSingleton<Singleton> { };

TEST_F(AppLifecycleTest, NewestSceneSingletonWinsAndASecondLiveOneIsAnError)
{
    auto& first = engine::GameObject::Create("a").AddComponent<Singleton>();
    EXPECT_EQ(Singleton::Instance(), &first);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    auto& secondObject = engine::GameObject::Create("b");
    auto& second = secondObject.AddComponent<Singleton>();
    EXPECT_EQ(Singleton::Instance(), &second);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Singleton 'Singleton' trying initialise twice!"), 1);

    engine::Destroy(secondObject);
    engine::Destroy(first.GetGameObject());
    RunFrames(1);
    EXPECT_EQ(Singleton::Instance(), nullptr);
    engine::GameObject::Create("c").AddComponent<Singleton>();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(FileSystemTest, PrettySizes)
{
    EXPECT_EQ(orvani::FileSystem::GetFreeDiskSpacePretty(), "0.00 b");
    EXPECT_EQ(orvani::FileSystem::Pretty(1023), "1023.00 b");
    EXPECT_EQ(orvani::FileSystem::Pretty(1536), "1.50 Kb");
    EXPECT_EQ(orvani::FileSystem::Pretty(5LL * 1024 * 1024), "5.00 Mb");
    EXPECT_EQ(orvani::FileSystem::Pretty(3LL * 1024 * 1024 * 1024 * 1024), "3072.00 Gb");
}

TEST(EnumerableExtensionsTest, RandomElementDrawsFromTheSharedSourceAndRefusesEmpty)
{
    const std::vector<int> values { 10, 20, 30 };
    engine::Random::Shared().Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(orvani::EnumerableExtensions::RandomElement(values));
    EXPECT_EQ(seen, (std::set<int> { 10, 20, 30 }));
    EXPECT_THROW(orvani::EnumerableExtensions::RandomElement(std::vector<int> {}), std::logic_error);

    std::vector<int> visited;
    orvani::EnumerableExtensions::ForEach(values, [&](int v) { visited.push_back(v); });
    EXPECT_EQ(visited, values);
}

TEST_F(AppLifecycleTest, PushPermissionReadsEveryRawValueWithoutThrowing)
{
    auto* push = SDK::PushNotifications();
    ASSERT_NE(push, nullptr);
    const std::pair<int, orvani::PermissionStatus> cases[] = {
        { 0, orvani::PermissionStatus::NotDetermined },
        { 1, orvani::PermissionStatus::Denied },
        { 2, orvani::PermissionStatus::Authorized },
        { 3, orvani::PermissionStatus::Provisional },
        { 4, orvani::PermissionStatus::Ephemeral },
        { 9, orvani::PermissionStatus::NotDetermined },
        { -1, orvani::PermissionStatus::NotDetermined },
    };
    for (const auto& [raw, expected] : cases) {
        engine::PushSdk::Instance().permissionStatus = raw;
        EXPECT_EQ(push->PermissionStatus(), expected) << raw;
    }
}

} // namespace
