#include "ServicesFixture.h"

#include "platform/core/Log.h"
#include "services/core/AppLifecycleHelper.h"
#include "services/core/OneSignalPushNotifications.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDKStats.h"
#include "services/storage/PreferencesEx.h"
#include "services/storage/RoundTripTime.h"
#include "services/storage/Storage.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using orvani::SDK;
using servicestest::ServicesTest;
using testing::ElementsAre;

using Record = std::vector<std::string>;

struct RecordingAnalytics : orvani::IAnalytics {
    explicit RecordingAnalytics(Record& r)
        : record(r)
    { }
    void Init() override
    {
        // The start statistics are in place before analytics starts.
        record.push_back("Analytics.Init start=" + std::to_string(SDK::Stats().AppStartCount));
    }
    void LogAppStartTime(std::int64_t inhouse, std::int64_t engineMs, std::int64_t sysctl, bool first) override
    {
        record.push_back("Analytics.LogAppStartTime " + std::to_string(inhouse) + " " + std::to_string(engineMs) + " "
            + std::to_string(sysctl) + (first ? " first" : " again"));
    }
    void LogIfAppFirstStartup() override { record.push_back("Analytics.LogIfAppFirstStartup"); }
    void LogAdTrackingStatus() override { record.push_back("Analytics.LogAdTrackingStatus"); }
    void LogIfAppUpdated() override { record.push_back("Analytics.LogIfAppUpdated"); }
    void LogEvent(const std::string& name, std::optional<std::string>, std::optional<std::string>,
        std::optional<std::string>, std::optional<std::string>,
        std::optional<std::map<std::string, std::optional<std::string>>>, std::optional<engine::DateTime>) override
    {
        record.push_back("Analytics.LogEvent " + name);
    }
    std::optional<std::string> GameType() const override { return std::nullopt; }
    Record& record;
};

struct RecordingSessions : orvani::IAnalyticsSessions {
    explicit RecordingSessions(Record& r)
        : record(r)
    { }
    void MigratePreferences() override
    {
        record.push_back(std::string("Sessions.MigratePreferences host=") + (SDK::HostObject() ? "yes" : "no"));
    }
    int SessionNumber() const override { return 0; }
    float SessionLength(bool) const override { return 0; }
    float LifetimeSessionLength(bool) const override { return 0; }
    Record& record;
};

struct RecordingServer : orvani::IGameServer {
    explicit RecordingServer(Record& r)
        : record(r)
    { }
    void SetApiLevel(int level) override { record.push_back("GameServer.SetApiLevel " + std::to_string(level)); }
    void Init(const orvani::GameServerConfig& config) override
    {
        record.push_back("GameServer.Init " + config.developmentEnvironment.ServerUrl);
    }
    std::string ExternalId() const override { return "ext-7"; }
    Record& record;
};

template <class Interface> struct RecordingInit : Interface {
    RecordingInit(Record& r, std::string n)
        : record(r)
        , name(std::move(n))
    { }
    void Init() override { record.push_back(name + ".Init"); }
    Record& record;
    std::string name;
};

struct RecordingPush : orvani::OneSignalPushNotifications {
    explicit RecordingPush(Record& r)
        : record(r)
    { }
    void Init() override { record.push_back("Push.Init"); }
    orvani::PermissionStatus PermissionStatus() const override { return orvani::PermissionStatus::NotDetermined; }
    engine::Task<orvani::PermissionStatus> AskForPermissionsAsync() override
    {
        return engine::Task<orvani::PermissionStatus>::FromResult(orvani::PermissionStatus::NotDetermined);
    }
    Record& record;
};

class SDKInitTest : public ServicesTest {
protected:
    void InstallRecorders()
    {
        SDK::AnalyticsSlot().Set(std::make_shared<RecordingAnalytics>(record));
        SDK::AnalyticsSessionsSlot().Set(std::make_shared<RecordingSessions>(record));
        SDK::GameServerSlot().Set(std::make_shared<RecordingServer>(record));
        SDK::AdsSlot().Set(std::make_shared<RecordingInit<orvani::IAdManager>>(record, "Ads"));
        SDK::RewardsSlot().Set(std::make_shared<RecordingInit<orvani::IRewardsManager>>(record, "Rewards"));
        SDK::SetPushNotifications(std::make_shared<RecordingPush>(record));
        SDK::FacebookSlot().Set(std::make_shared<RecordingInit<orvani::IFacebook>>(record, "Facebook"));
        SDK::AppleSignInSlot().Set(std::make_shared<RecordingInit<orvani::IAppleSignIn>>(record, "AppleSignIn"));
        SDK::AssetBundlesSlot().Set(
            std::make_shared<RecordingInit<orvani::IAssetBundleManager>>(record, "AssetBundles"));
    }

    std::vector<std::string> StepLines() const
    {
        std::vector<std::string> steps;
        for (const auto& line : log.Lines())
            if (line.text.starts_with("[OVSSDK] Init step: "))
                steps.push_back(line.text.substr(20));
        return steps;
    }

    orvani::GameServerConfig Config() const
    {
        orvani::GameServerConfig config;
        config.developmentEnvironment.ServerUrl = "http://127.0.0.1:1";
        return config;
    }

    Record record;
};

TEST_F(SDKInitTest, StartsTheModulesInTheirFixedOrder)
{
    InstallRecorders();
    engine::AndroidDevice::Instance().processCreatedBeforeEngine = 0.25;
    clock.Advance(1.5);

    SDK::Init(Config());

    EXPECT_TRUE(SDK::Initialized());
    EXPECT_THAT(record,
        ElementsAre("Sessions.MigratePreferences host=yes", "Analytics.Init start=1", "GameServer.SetApiLevel 4",
            "GameServer.Init http://127.0.0.1:1", "Ads.Init", "Rewards.Init", "Push.Init", "Facebook.Init",
            "AppleSignIn.Init", "AssetBundles.Init", "Analytics.LogAppStartTime 1750 1500 0 first",
            "Analytics.LogIfAppFirstStartup", "Analytics.LogAdTrackingStatus", "Analytics.LogIfAppUpdated"));
    EXPECT_THAT(StepLines(),
        ElementsAre("HostObject", "MigrateSessionPreferences", "Storage", "Stats", "Analytics", "GameServer", "Ads",
            "Rewards", "PushNotifications", "Facebook", "AppleSignIn", "AssetBundles", "StartupTime", "StartupEvents",
            "CrashMetadata"));
}

TEST_F(SDKInitTest, SkipsEmptySlotsAndStartsWhatThisLayerProvides)
{
    SDK::Init(Config());

    EXPECT_TRUE(log.Contains("[OVSSDK] Init step: Analytics not installed, skipped"));
    EXPECT_TRUE(log.Contains("[OVSSDK] Init step: GameServer not installed, skipped"));
    ASSERT_NE(SDK::HostObject(), nullptr);
    EXPECT_EQ(SDK::HostObject()->Name(), "OrvaniSDK");
    EXPECT_EQ(&SDK::HostObject()->GetScene(), &scenes.DontDestroyOnLoadScene());
    EXPECT_NE(SDK::LifecycleHelper(), nullptr);
    EXPECT_EQ(SDK::Stats().AppStartCount, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[OVSSDK]"), 0);

    // The push SDK starts when the engine starts the push service's component.
    EXPECT_FALSE(engine::PushSdk::Instance().Started());
    RunFrames(1);
    EXPECT_EQ(engine::PushSdk::Instance().StartCount(), 1);
}

TEST_F(SDKInitTest, SecondInitChangesNothingAndKeepsOneLogHandler)
{
    InstallRecorders();
    SDK::Init(Config());
    record.clear();
    const auto steps = StepLines().size();

    SDK::Init(Config());
    SDK::Init(Config());

    EXPECT_TRUE(record.empty());
    EXPECT_EQ(StepLines().size(), steps);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[OVSSDK] Already initialized"), 2);

    engine::Log::Exception(std::runtime_error("boom"));
    RunFrames(60);
    EXPECT_EQ(engine::CloudAnalyticsSdk::Instance().ReportedExceptions(), std::vector<std::string> { "boom" });
    EXPECT_EQ(log.Count(engine::LogLevel::Exception, "boom"), 1);
}

TEST_F(SDKInitTest, FailingModuleIsLoggedAndTheSequenceGoesOn)
{
    struct Throwing : orvani::IRewardsManager {
        void Init() override { throw std::runtime_error("rewards down"); }
    };
    InstallRecorders();
    SDK::RewardsSlot().Set(std::make_shared<Throwing>());

    SDK::Init(Config());

    EXPECT_TRUE(log.Contains("rewards down"));
    EXPECT_THAT(record, testing::Contains("AssetBundles.Init"));
}

TEST_F(SDKInitTest, ModulesAreMadeOnFirstReadAndInstalledOnesWin)
{
    auto& first = SDK::RemoteConfig();
    EXPECT_EQ(&SDK::RemoteConfig(), &first);
    auto own = std::make_shared<orvani::RemoteConfig>();
    SDK::SetRemoteConfig(own);
    EXPECT_EQ(&SDK::RemoteConfig(), own.get());

    EXPECT_EQ(SDK::Analytics(), nullptr);
    int made = 0;
    SDK::AnalyticsSlot().SetFactory([&] {
        ++made;
        return std::make_shared<RecordingAnalytics>(record);
    });
    auto* analytics = SDK::Analytics();
    EXPECT_NE(analytics, nullptr);
    EXPECT_EQ(SDK::Analytics(), analytics);
    EXPECT_EQ(made, 1);
}

TEST_F(SDKInitTest, CrashMetadataGoesToTheEngineAtOnceAndToCrashReportingWhenReady)
{
    InstallRecorders();
    engine::CloudAnalyticsSdk::Instance().dependencyAnswer.delaySeconds = 2.0;
    SDK::Init(Config());

    EXPECT_EQ(engine::CrashReportMetadata::Get("external_id"), "ext-7");
    EXPECT_EQ(engine::CrashReportMetadata::Get("free_disk_space"), "0.00 b");
    EXPECT_EQ(engine::CrashReportMetadata::Get("idfa"), std::nullopt);
    EXPECT_TRUE(engine::CloudAnalyticsSdk::Instance().CustomKeys().empty());

    RunFrames(1, 1.0);
    EXPECT_EQ(engine::CrashReportMetadata::Get("idfa"), "6f1c0b2e-8d4a-4c3b-9e71-2a5d0f8b3c64");
    EXPECT_TRUE(engine::CloudAnalyticsSdk::Instance().CustomKeys().empty());

    RunFrames(2, 1.0);
    const auto& keys = engine::CloudAnalyticsSdk::Instance().CustomKeys();
    EXPECT_EQ(keys.at("external_id"), "ext-7");
    EXPECT_EQ(keys.at("idfv"), engine::AndroidDevice::Instance().deviceUniqueIdentifier);
    EXPECT_EQ(keys.at("idfa"), "6f1c0b2e-8d4a-4c3b-9e71-2a5d0f8b3c64");
    EXPECT_FALSE(keys.contains("free_disk_space"));
}

TEST_F(SDKInitTest, OnlyExceptionsAreReportedAndOnlyOnceTheCloudSdkAnswered)
{
    engine::CloudAnalyticsSdk::Instance().dependencyAnswer
        = { engine::CloudAnalyticsSdk::DependencyStatus::UnavailableMissing, 5.0, true };
    SDK::Init(Config());

    engine::Log::Error("plain error");
    engine::Log::Warning("plain warning");
    engine::Log::Exception(std::runtime_error("first"));
    RunFrames(4, 1.0);
    EXPECT_TRUE(engine::CloudAnalyticsSdk::Instance().ReportedExceptions().empty());

    RunFrames(2, 1.0);
    engine::Log::Exception(std::runtime_error("second"));
    EXPECT_EQ(
        engine::CloudAnalyticsSdk::Instance().ReportedExceptions(), (std::vector<std::string> { "first", "second" }));
    // Every line still reached the handler that was in force before.
    EXPECT_TRUE(log.Contains("plain error"));
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 2);
}

TEST_F(SDKInitTest, NoAnswerFromTheCloudSdkKeepsReportsWaiting)
{
    engine::CloudAnalyticsSdk::Instance().dependencyAnswer.answers = false;
    SDK::Init(Config());
    engine::Log::Exception(std::runtime_error("held"));
    RunFrames(30, 1.0);
    EXPECT_TRUE(engine::CloudAnalyticsSdk::Instance().ReportedExceptions().empty());
    EXPECT_EQ(engine::CloudAnalyticsSdk::Instance().dependencyChecks, 1);
}

TEST_F(SDKInitTest, ResetRestoresTheHandlerInForceBefore)
{
    SDK::Init(Config());
    SDK::Reset();
    log.Clear();
    engine::Log::Info("after");
    EXPECT_TRUE(log.Contains("after"));
    EXPECT_FALSE(SDK::Initialized());
}

TEST_F(SDKInitTest, StartCountSeedsFromSessionsAndVersionMovesFromTheOldKey)
{
    struct Sessions : RecordingSessions {
        using RecordingSessions::RecordingSessions;
        int SessionNumber() const override { return 6; }
    };
    auto& store = orvani::PreferencesEx::Store();
    store.SetString("AppVersion", "1.0.2");
    SDK::AnalyticsSessionsSlot().Set(std::make_shared<Sessions>(record));

    SDK::Init(Config());

    const auto& stats = SDK::Stats();
    EXPECT_EQ(stats.AppStartCount, 7);
    EXPECT_FALSE(stats.FirstStartup());
    EXPECT_EQ(stats.PrevAppVersion, "1.0.2");
    EXPECT_FALSE(store.HasKey("AppVersion"));
    EXPECT_EQ(store.GetString("OVS_AppVersion"), stats.AppVersion());
    EXPECT_EQ(stats.InstallDate, clock.UtcNow());
}

TEST_F(SDKInitTest, FreshInstallIsTheFirstStartup)
{
    SDK::Init(Config());
    const auto& stats = SDK::Stats();
    EXPECT_EQ(stats.AppStartCount, 1);
    EXPECT_TRUE(stats.FirstStartup());
    EXPECT_EQ(stats.PrevAppVersion, stats.AppVersion());
    EXPECT_EQ(orvani::PreferencesEx::Store().GetString("OVS_Application_InstallDate"),
        orvani::RoundTripTime::Format(clock.UtcNow()));
}

} // namespace
