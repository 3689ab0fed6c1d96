/*
 * Checks when the consent popups may show, and what the tracking sequence logs, stores and asks
 * for. Remote feeds switches and trigger conditions into the remote config, StartServer completes
 * the init call that carries the GDPR flag, and Sequence runs the whole chain on the loop.
 * Analytics and consent go to in-memory modules placed in the SDK slots. The device and the system
 * prompt are reached through static accessors, so a test scripts them before it starts a popup.
 */
#include "screenkit/BaseIDFAPopup.h"
#include "screenkit/GDPRPopup.h"
#include "screenkit/IDFAPopup.h"
#include "screenkit/IDFAPopupsHelper.h"

#include "../services/server/GameServerFixture.h"
#include "ConsentTestSupport.h"
#include "platform/vendors/AndroidDevice.h"
#include "services/core/IDFAPlugin.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "shell/LocalizationHelper.h"
#include "support/ScriptedTransport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace lumvale {
namespace {

using orvani::IDFAPlugin;
using testsupport::ScriptedAnswer;

class ConsentPopupsTest : public servertest::GameServerFixture {
protected:
    // The members at the end of the class are built before this body runs, so the two modules
    // exist when they go into the slots. Dialogs answer "yes" unless a test scripts another reply.
    ConsentPopupsTest()
    {
        orvani::SDK::AnalyticsSlot().Set(analytics);
        orvani::SDK::DataRegulationsSlot().Set(regulations);
        device.dialogReply = engine::PluginReply::Answer("yes");
    }
    // The prompt state and the language table are static and would carry over into the next test,
    // so both are put back here.
    ~ConsentPopupsTest() override
    {
        IDFAPlugin::Reset();
        LocalizationHelper::LoadTable(LocalizationHelper::DefaultTable());
    }

    // Adds the same triggers to whatever switches the caller passes, replacing a "popups" entry if
    // there is one. GDPR is listed for app start 1 only, IDFA for app starts 0 and 1, both with no
    // game started.
    static void Remote(orvani::RemoteConfig::ValueMap values)
    {
        values["popups"] = {
            { "order", { "GDPR", "IDFA" } },
            { "triggers",
                { { "GDPR", { { "conditions", { { { "app_starts", { 1 } }, { "game_starts", { 0 } } } } } } },
                    { "IDFA", { { "conditions", { { { "app_starts", { 0, 1 } }, { "game_starts", { 0 } } } } } } } } }
        };
        orvani::SDK::RemoteConfig().NewValuesFetched(std::move(values));
    }
    bool Sequence()
    {
        // "home" is the place the popups are opened from; the events carry it as their source.
        auto task = IDFAPopupsHelper::ShowSequence("home");
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 120));
        task.Result();
        return true;
    }
    void StartServer(bool gdpr)
    {
        // The answer is scripted before Init, which starts the call that needs it.
        transport->Answer(engine::WebMethod::Post, "http://127.0.0.1:9/api/v4/install_init",
            ScriptedAnswer::Text(
                nlohmann::json({ { "token", "t" }, { "data_regulations", { { "gdpr", gdpr } } } }).dump()));
        server->Init(Config("http://127.0.0.1:9"));
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(RunUntil([&] { return server->IsInitCallTaskCompleted(); }));
    }

    engine::AndroidDevice& device = engine::AndroidDevice::Instance();
    std::shared_ptr<kittest::RecordingAnalytics> analytics = std::make_shared<kittest::RecordingAnalytics>();
    std::shared_ptr<kittest::MemoryRegulations> regulations = std::make_shared<kittest::MemoryRegulations>();
    // Declared before the server, whose initialiser takes it.
    std::shared_ptr<testsupport::ScriptedTransport> transport = std::make_shared<testsupport::ScriptedTransport>(loop);
    std::shared_ptr<orvani::GameServer> server = std::make_shared<orvani::GameServer>(transport);
};

TEST_F(ConsentPopupsTest, GDPRCountsAndShowsOnlyAfterAnInitCallThatSaysItApplies)
{
    Remote({});
    // One popup lives through the whole test, so the changing answers show that it looks at the
    // server and the stored consent on each call, not just when built.
    GDPRPopup popup(*server, *regulations);
    const PopupsTriggerConfigHelper::TriggerCondition first { 1, 0 };
    EXPECT_FALSE(popup.IncrementAppStartCount()) << "pending init call";
    EXPECT_FALSE(popup.ShouldShow(first));
    StartServer(true);
    EXPECT_TRUE(popup.IncrementAppStartCount());
    EXPECT_TRUE(popup.ShouldShow(first));
    EXPECT_FALSE(popup.ShouldShow({ 2, 0 })) << "the trigger lists only the first start";
    // A refusal is stored as an answer like any other: the value is false, but it is there.
    regulations->SetGDPRConsentStatus(false);
    EXPECT_FALSE(popup.ShouldShow(first)) << "any stored answer ends it";
}

TEST_F(ConsentPopupsTest, GDPRDoesNotApplyWhereTheServerSaysSo)
{
    Remote({});
    StartServer(false);
    GDPRPopup popup(*server, *regulations);
    EXPECT_FALSE(popup.IncrementAppStartCount());
    EXPECT_FALSE(popup.ShouldShow({ 1, 0 }));
}

TEST_F(ConsentPopupsTest, TrackingPopupShowsOnlyWhileUndeterminedAndCountsByTheRequestSwitch)
{
    // Built before the switch arrives, so the switch must be read when counting, not on
    // construction.
    IDFAPopup popup;
    Remote({ { "ios_idfa_request_enabled", true } });
    EXPECT_TRUE(popup.IncrementAppStartCount());
    EXPECT_FALSE(popup.ShouldShow({ 1, 0 })) << "this platform answers Authorized";
    IDFAPlugin::Prompt().status = IDFAPlugin::Status::NotDetermined;
    EXPECT_TRUE(popup.ShouldShow({ 1, 0 }));
    // Without the switch the app start is no longer counted, though a reset still succeeds.
    Remote({});
    EXPECT_FALSE(popup.IncrementAppStartCount());
    EXPECT_TRUE(popup.ResetAppStartCount());
}

TEST_F(ConsentPopupsTest, OnlyTheSystemPromptWhenOnlyItIsSwitchedOn)
{
    Remote({ { "ios_idfa_native_popup_enabled", true } });
    IDFAPlugin::Prompt().status = IDFAPlugin::Status::NotDetermined;
    Sequence();
    EXPECT_TRUE(device.shownDialogs.empty());
    EXPECT_EQ(IDFAPlugin::Prompt().requests, 1);
    EXPECT_EQ(analytics->Names(), (std::vector<std::string> { "Screen_Shown:native", "Screen_Interaction:accept" }));
    EXPECT_EQ(analytics->events[0].payload.at("source"), "home");
}

TEST_F(ConsentPopupsTest, APromptThatNeverAnswersCountsAsNotAuthorizedAfterThirtySeconds)
{
    Remote({ { "ios_idfa_native_popup_enabled", true } });
    IDFAPlugin::Prompt() = { IDFAPlugin::Status::NotDetermined, std::nullopt, 0, 0 };
    auto task = IDFAPopupsHelper::ShowNativePopup("home");
    // 29 s leave the popup open and the next 2 s must close it, which brackets the 30 s limit.
    RunSeconds(29);
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 2));
    EXPECT_FALSE(task.Result());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "did not answer"), 1);
    EXPECT_EQ(analytics->Names().back(), "Screen_Interaction:decline");

    IDFAPlugin::Prompt() = { IDFAPlugin::Status::NotDetermined, IDFAPlugin::Status::Denied, 3, 0 };
    auto late = IDFAPopupsHelper::ShowNativePopup("home");
    // Denied and a timeout both give false. Finishing within 5 s, far short of 30 s, shows that
    // the prompt's own answer ended the wait.
    ASSERT_TRUE(RunUntil([&] { return late.IsCompleted(); }, 5));
    EXPECT_FALSE(late.Result()) << "a late answer is waited for";
}

TEST_F(ConsentPopupsTest, ExplainerButtonIsConsentButADismissedExplainerIsNot)
{
    Remote({ { "ios_idfa_explainer_popup_enabled", true }, { "ios_idfa_explainer_popup_accepts_gdpr", true },
        { "ios_idfa_native_popup_enabled", true } });
    IDFAPlugin::Prompt().status = IDFAPlugin::Status::NotDetermined;
    struct Case {
        const char* dialogResult;
        bool consent;
    };
    for (const Case& c : { Case { "closed", false }, Case { "yes", true } }) {
        // Both rounds share the recorders, so events and consent are emptied first; a leftover
        // consent would hide what the current dialog result does.
        analytics->events.clear();
        regulations->consent.reset();
        device.dialogReply = engine::PluginReply::Answer(c.dialogResult);
        Sequence();
        EXPECT_EQ(regulations->consent.has_value(), c.consent) << c.dialogResult;
        const auto names = analytics->Names();
        EXPECT_EQ(names.front(), "GDPR_View");
        EXPECT_EQ(std::count(names.begin(), names.end(), "GDPR_Consent"), c.consent ? 1 : 0) << c.dialogResult;
        EXPECT_EQ(names.back(), "Screen_Interaction:accept") << "the sequence goes on to the system prompt";
        EXPECT_EQ(analytics->events.front().payload.at("type"), "att_explainer_popup");
    }
}

TEST_F(ConsentPopupsTest, DecliningTheLookAlikeDialogEndsTheSequenceInTheDeviceLanguage)
{
    const auto table = data.Path() / "Terms.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadTable reads it. German has no "_no" term, so that button needs the fallback.
    std::ofstream(table) << nlohmann::json(
        { { "languages", { "en-US", "de-DE" } },
            { "terms",
                { { "Native/TrackingUsageDescription_title", { { "en-US", "Tracking" }, { "de-DE", "Verfolgung" } } },
                    { "Native/TrackingUsageDescription_no", { { "en-US", "No" } } } } } })
                                .dump();
    LocalizationHelper::LoadTable(table);
    // Game language and device language differ on purpose: the title then shows which of them the
    // dialog follows.
    LocalizationHelper::SetLanguage("en-US");
    device.defaultLocale = "de-AT";
    Remote({ { "ios_idfa_fake_native_popup_enabled", true }, { "ios_idfa_native_popup_enabled", true } });
    device.dialogReply = engine::PluginReply::Answer("no");
    Sequence();
    ASSERT_EQ(device.shownDialogs.size(), 1u);
    EXPECT_EQ(device.shownDialogs[0].title, "Verfolgung") << "de-AT falls back to the game's German";
    EXPECT_EQ(device.shownDialogs[0].buttons.at(1), "No") << "missing in German, taken from the current language";
    // The system prompt is switched on as well, so zero requests prove that "no" stopped the
    // sequence.
    EXPECT_EQ(IDFAPlugin::Prompt().requests, 0);
    EXPECT_EQ(analytics->Names().back(), "Screen_Interaction:decline");
    EXPECT_EQ(analytics->events.back().payload.at("type"), "pre_emptive");
}

} // namespace
} // namespace lumvale
