#include "screenkit/PopupManager.h"
#include "screenkit/PopupsTriggerConfigHelper.h"
#include "screenkit/PushNotificationsPopup.h"

#include "platform/vendors/PushSdk.h"
#include "services/core/OneSignalPushNotifications.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "services/storage/PreferencesEx.h"
#include "support/ProcessFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace lumvale {
namespace {

using Condition = PopupsTriggerConfigHelper::TriggerCondition;

// A popup that records when it is asked and shown, in one log shared by the test.
class RecordingPopup : public Popup {
public:
    RecordingPopup(std::string name, std::vector<std::string>& calls)
        : name_(std::move(name))
        , log_(calls)
    { }
    std::string Name() const override { return name_; }
    bool ShouldShow(const Condition& condition) override
    {
        log_.push_back("ask " + name_ + " " + condition.ToString());
        return Popup::ShouldShow(condition);
    }
    engine::Task<> Show(std::string source) override
    {
        log_.push_back("show " + name_ + " from " + source);
        co_return;
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class PopupManagerTest : public testsupport::ProcessFixture {
protected:
    ~PopupManagerTest() override
    {
        orvani::SDK::Reset();
        engine::PushSdk::Instance().Reset();
    }

    static void SetPopups(nlohmann::json record)
    {
        orvani::SDK::RemoteConfig().NewValuesFetched(
            orvani::RemoteConfig::ValueMap { { "popups", std::move(record) } });
    }
    static nlohmann::json Trigger(std::vector<int> appStarts)
    {
        return { { "conditions", { { { "app_starts", appStarts }, { "game_starts", { 0 } } } } } };
    }
    void Show(PopupManager& manager, std::string source = "")
    {
        auto task = manager.ShowPopups(std::move(source));
        ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        task.Result();
    }

    std::vector<std::string> calls;
};

TEST_F(PopupManagerTest, TriggerCountsThatDoNotFitRefuseThePopupsRecord)
{
    const auto record = [](const nlohmann::json& appStart) {
        return nlohmann::json { { "order", { "rate_us" } },
            { "triggers",
                { { "rate_us",
                    { { "conditions",
                        nlohmann::json::array(
                            { { { "app_starts", { appStart } }, { "game_starts", { 1 } } } }) } } } } } };
    };
    for (const char* text : { "1e30", "-1e30", "2147483648", "18446744073709551615", "1.5" }) {
        SCOPED_TRACE(text);
        SetPopups(record(nlohmann::json::parse(text)));
        EXPECT_EQ(PopupsTriggerConfigHelper::GetConfig(), std::nullopt);
    }
    SetPopups(record(2));
    const auto config = PopupsTriggerConfigHelper::GetConfig();
    ASSERT_NE(config, std::nullopt);
    EXPECT_EQ(config->triggers.at("rate_us").conditions.at(0).app_starts, std::vector<std::int32_t> { 2 });
}

TEST_F(PopupManagerTest, ShowsRegisteredPopupsInTheRemoteOrderEachFinishedBeforeTheNextIsAsked)
{
    SetPopups({ { "order", { "B", "Missing", "A" } },
        { "triggers", { { "A", Trigger({ 1 }) }, { "B", Trigger({ 1 }) }, { "C", Trigger({ 1 }) } } } });
    PopupManager manager;
    manager.RegisterPopup(std::make_shared<RecordingPopup>("A", calls));
    manager.RegisterPopup(std::make_shared<RecordingPopup>("C", calls));
    manager.RegisterPopup(std::make_shared<RecordingPopup>("B", calls));
    manager.IncrementAppStartCount();
    Show(manager, "home");
    EXPECT_EQ(calls,
        (std::vector<std::string> { "ask B AppStart: 1, GameStart: 0", "show B from home",
            "ask A AppStart: 1, GameStart: 0", "show A from home" }))
        << "C is registered but not in the order";
}

TEST_F(PopupManagerTest, CountersAdvanceOncePerProcessAndTriggersMatchTheCountedStarts)
{
    SetPopups({ { "order", { "GDPR" } }, { "triggers", { { "GDPR", Trigger({ 1, 3 }) } } } });
    std::vector<bool> shown;
    for (int start = 1; start <= 3; ++start) {
        PopupManager manager; // a new process reads the stored counters
        manager.RegisterPopup(std::make_shared<RecordingPopup>("GDPR", calls));
        manager.IncrementAppStartCount();
        manager.IncrementAppStartCount();
        calls.clear();
        Show(manager);
        shown.push_back(calls.size() == 2);
    }
    EXPECT_EQ(shown, (std::vector<bool> { true, false, true }));
    EXPECT_EQ(orvani::PreferencesEx::Store().GetString(PopupManager::AppStartPerPopupPrefsKey), R"({"GDPR":3})");
}

TEST_F(PopupManagerTest, PushPopupAsksOnlyWhileThePermissionIsUndetermined)
{
    SetPopups(
        { { "order", { "Allow_Notifications" } }, { "triggers", { { "Allow_Notifications", Trigger({ 1, 2 }) } } } });
    orvani::OneSignalPushNotifications push;
    auto& sdk = engine::PushSdk::Instance();
    sdk.holdPermissionRequests = true;
    PopupManager manager;
    manager.RegisterPopup(std::make_shared<PushNotificationsPopup>(push));
    manager.IncrementAppStartCount();
    auto task = manager.ShowPopups("");
    RunFrames(3);
    EXPECT_EQ(sdk.PermissionRequestCount(), 1);
    EXPECT_FALSE(task.IsCompleted()) << "the sequence waits for the user's answer";
    sdk.AnswerPermissionRequests(2);
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));

    Show(manager);
    EXPECT_EQ(sdk.PermissionRequestCount(), 1) << "answered once: never asked again";
}

TEST_F(PopupManagerTest, FailuresEndTheSequenceOrStartAfresh)
{
    SetPopups({ { "order", { "A" } }, { "triggers", { { "A", Trigger({ 1 }) } } } });
    {
        PopupManager manager;
        manager.RegisterPopup(std::make_shared<RecordingPopup>("A", calls));
        auto task = manager.ShowPopups("");
        EXPECT_THROW(task.Result(), std::out_of_range) << "no counter before the app start was counted";
    }
    {
        SetPopups({ { "order", "not a list" } });
        calls.clear();
        PopupManager manager;
        manager.RegisterPopup(std::make_shared<RecordingPopup>("A", calls));
        manager.IncrementAppStartCount();
        log.Clear();
        Show(manager);
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "popups"), 1);
    }
    {
        orvani::PreferencesEx::Store().SetString(PopupManager::AppStartPerPopupPrefsKey, "{\"A\": ");
        PopupManager manager;
        EXPECT_TRUE(manager.AppStartCounts().empty());
        EXPECT_EQ(orvani::PreferencesEx::Store().GetString(PopupManager::UnreadableCountersPrefsKey), "{\"A\": ");
    }
}

} // namespace
} // namespace lumvale
