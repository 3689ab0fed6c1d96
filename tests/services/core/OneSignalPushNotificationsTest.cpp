#include "ServicesFixture.h"

#include "services/core/OneSignalPushNotifications.h"
#include "services/core/SDKModules.h"
#include "services/storage/PreferencesEx.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using orvani::OneSignalPushNotifications;
using orvani::PermissionStatus;
using Tags = std::map<std::string, std::string>;

struct PushEvents final : orvani::IAnalytics {
    void Init() override { }
    void LogAppStartTime(std::int64_t, std::int64_t, std::int64_t, bool) override { }
    void LogIfAppFirstStartup() override { }
    void LogAdTrackingStatus() override { }
    void LogIfAppUpdated() override { }
    void LogEvent(const std::string& name, std::optional<std::string>, std::optional<std::string>,
        std::optional<std::string>, std::optional<std::string> screenName,
        std::optional<std::map<std::string, std::optional<std::string>>> payload,
        std::optional<engine::DateTime>) override
    {
        names.push_back(name);
        screens.push_back(screenName.value_or(""));
        payloads.push_back(payload.value_or(std::map<std::string, std::optional<std::string>> {}));
    }
    std::optional<std::string> GameType() const override { return "merge"; }

    std::vector<std::string> names;
    std::vector<std::string> screens;
    std::vector<std::map<std::string, std::optional<std::string>>> payloads;
};

// The push service over the SDK stand-in, with a settings asset of the test's own.
class OneSignalPushNotificationsTest : public servicestest::ServicesTest {
protected:
    OneSignalPushNotificationsTest()
    {
        std::filesystem::create_directories(content.Path() / "resources");
        WriteConfig(R"({"AppId": "app-1", "AskPermissionOnStart": false})");
        orvani::SDK::AnalyticsSlot().Set(events);
    }

    void WriteConfig(const std::string& json)
    {
        std::ofstream(content.Path() / "resources" / "OneSignalConfig.json") << json;
    }

    // Starts the service and runs until the ids (after their delay) and the tag sync are through.
    void Begin(OneSignalPushNotifications& service) { started.push_back(service.Start()); }

    void StartAndInitialise()
    {
        Begin(push);
        RunFrames(80);
    }

    static engine::PushSdk& Sdk() { return engine::PushSdk::Instance(); }
    static Tags StoredTags()
    {
        return orvani::PreferencesEx::GetObject<Tags>(OneSignalPushNotifications::CustomTagsPrefsKey, {});
    }

    testsupport::TempDir content;
    servicestest::ScopedContentDir scopedContent { content.Path() };
    std::shared_ptr<PushEvents> events = std::make_shared<PushEvents>();
    OneSignalPushNotifications push;
    std::vector<engine::Task<>> started;
};

struct SyncCase {
    const char* title;
    std::optional<Tags> stored;
    Tags service;
    Tags local;
    Tags serviceAfter;
};

TEST_F(OneSignalPushNotificationsTest, TagSyncAgreesByNameOnceTheIdsArrive)
{
    const SyncCase cases[] = {
        { "first run imports the service's tags", std::nullopt, { { "a", "1" } }, { { "a", "1" } }, { { "a", "1" } } },
        { "a name only on the service is deleted there", Tags {}, { { "a", "1" } }, {}, {} },
        { "a local name is sent", Tags { { "b", "2" } }, {}, { { "b", "2" } }, { { "b", "2" } } },
        { "a value that differs is left alone", Tags { { "c", "local" } }, { { "c", "remote" } }, { { "c", "local" } },
            { { "c", "remote" } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Sdk().Reset();
        orvani::PreferencesEx::Store().DeleteKey(OneSignalPushNotifications::CustomTagsPrefsKey);
        if (c.stored)
            orvani::PreferencesEx::SetObject(OneSignalPushNotifications::CustomTagsPrefsKey, *c.stored);
        Sdk().serviceTags = c.service;
        OneSignalPushNotifications fresh;
        auto start = fresh.Start();
        RunFrames(80);
        ASSERT_TRUE(fresh.Initialized());
        EXPECT_EQ(StoredTags(), c.local);
        EXPECT_EQ(Sdk().serviceTags, c.serviceAfter);
    }
}

TEST_F(OneSignalPushNotificationsTest, TagsSetBeforeTheIdsAreSentBySyncAndLaterOnesAtOnce)
{
    orvani::PreferencesEx::SetObject(OneSignalPushNotifications::CustomTagsPrefsKey, Tags {});
    Begin(push);
    push.SetTag("early", "1");
    EXPECT_TRUE(Sdk().serviceTags.empty());
    EXPECT_EQ(StoredTags(), (Tags { { "early", "1" } }));
    RunFrames(80);
    EXPECT_EQ(Sdk().serviceTags, (Tags { { "early", "1" } }));
    push.SetTag("late", "2");
    push.DeleteTag("early");
    EXPECT_EQ(Sdk().serviceTags, (Tags { { "late", "2" } }));
    push.DeleteAllTags();
    EXPECT_TRUE(Sdk().serviceTags.empty());
    EXPECT_EQ(push.GetTag("late"), std::nullopt);
}

TEST_F(OneSignalPushNotificationsTest, AnUnreadableStoredTagMapCountsAsEmpty)
{
    orvani::PreferencesEx::Store().SetString(OneSignalPushNotifications::CustomTagsPrefsKey, "{not json");
    Sdk().serviceTags = { { "old", "1" } };
    StartAndInitialise();
    EXPECT_TRUE(Sdk().serviceTags.empty());
}

TEST_F(OneSignalPushNotificationsTest, OnFinishRunsOnceWhenTheIdsArriveAndAtOnceAfter)
{
    int before = 0, after = 0;
    push.OnFinish([&] { ++before; });
    Begin(push);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(push.UserId(), std::nullopt);
    RunFrames(80);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(push.UserId(), "desktop-push-user");
    EXPECT_EQ(push.PushToken(), "desktop-push-token");
    push.OnFinish([&] { ++after; });
    EXPECT_EQ(after, 1);
    RunFrames(80);
    EXPECT_EQ(before, 1);
}

TEST_F(OneSignalPushNotificationsTest, OnlyTheLastOpenedPayloadIsKeptAndPoppedOnce)
{
    StartAndInitialise();
    int opened = 0;
    auto subscription = push.OnPushNotificationOpened.Subscribe([&] { ++opened; });
    Sdk().OpenNotification({ { nlohmann::json { { "template_id", 41 } } }, "Opened", "" });
    Sdk().OpenNotification(
        { { nlohmann::json { { "template_id", "t-2" }, { "url", "file:///etc/passwd" } } }, "ActionTaken", "claim" });
    EXPECT_EQ(opened, 2);
    const auto payload = push.PopPendingPushNotificationPayload();
    ASSERT_TRUE(payload);
    EXPECT_EQ((*payload)["template_id"], "t-2");
    EXPECT_EQ(push.PopPendingPushNotificationPayload(), std::nullopt);
    ASSERT_EQ(events->names.size(), 2u);
    EXPECT_EQ(events->payloads[0].at("template_id"), "41");
    EXPECT_EQ(events->screens[1], "Notification");

    // Without data: an empty payload and no template id in the event.
    Sdk().ReceiveNotification({});
    EXPECT_EQ(events->names.back(), "PushNotification_Received");
    EXPECT_TRUE(events->payloads.back().empty());
}

TEST_F(OneSignalPushNotificationsTest, PermissionChangesAreRaisedAndLogged)
{
    StartAndInitialise();
    std::vector<PermissionStatus> seen;
    auto subscription = push.OnPermissionStatusChanged.Subscribe([&](PermissionStatus s) { seen.push_back(s); });
    for (int raw : { 2, 1, 3, 9 })
        Sdk().AnswerPermissionRequests(raw);
    EXPECT_EQ(seen,
        (std::vector<PermissionStatus> { PermissionStatus::Authorized, PermissionStatus::Denied,
            PermissionStatus::Provisional, PermissionStatus::NotDetermined }));
    EXPECT_EQ(events->names,
        (std::vector<std::string> { "PushNotification_Permission_Authorized", "PushNotification_Permission_Denied" }));
}

TEST_F(OneSignalPushNotificationsTest, ThePromptComesAfterTheDelayOnlyWhenSwitchedOn)
{
    WriteConfig(R"({"AppId": "app-1", "AskPermissionOnStart": true, "AskPermissionDelay": 2.5})");
    OneSignalPushNotifications asking;
    auto start = asking.Start();
    RunFrames(140);
    EXPECT_EQ(Sdk().PermissionRequestCount(), 0);
    RunFrames(20);
    EXPECT_EQ(Sdk().PermissionRequestCount(), 1);
    EXPECT_EQ(Sdk().Options().appId, "app-1");
    EXPECT_FALSE(Sdk().Options().autoPrompt);

    Sdk().Reset();
    WriteConfig(R"({"AppId": "app-1", "AskPermissionOnStart": false, "DisableInFocusNotifications": true})");
    StartAndInitialise();
    RunFrames(600);
    EXPECT_EQ(Sdk().PermissionRequestCount(), 0);
    EXPECT_FALSE(Sdk().InFocusDisplaying());
}

TEST_F(OneSignalPushNotificationsTest, AMissingSettingsAssetLeavesTheServiceUnstarted)
{
    std::filesystem::remove(content.Path() / "resources" / "OneSignalConfig.json");
    testsupport::LogCapture log;
    int finished = 0;
    push.OnFinish([&] { ++finished; });
    StartAndInitialise();
    EXPECT_TRUE(log.Contains("[OVSSDK] Failed to load OneSignalConfig"));
    EXPECT_FALSE(Sdk().Started());
    EXPECT_EQ(finished, 0);
}

} // namespace
