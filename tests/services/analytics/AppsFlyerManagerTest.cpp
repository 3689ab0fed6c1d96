/*
 * Checks how ad revenue and install attribution pass through AppsFlyerManager to the attribution
 * SDK. Each test calls StartAnalytics before it uses the manager, then reads the result back from
 * the SDK's event list, the preferences store or the captured log. Callbacks fired on the SDK are
 * checked only after a frame has run. The revenue tests follow one stored remainder, which carries
 * the digits too small to send into the next report.
 */
#include "AnalyticsFixture.h"

#include "services/analytics/AppsFlyerManager.h"
#include "services/storage/PreferencesEx.h"

#include <gtest/gtest.h>

namespace {

using orvani::AppsFlyerManager;
using orvani::Decimal;
using orvani::SDK;

class AppsFlyerManagerTest : public analyticstest::AnalyticsFixture {
protected:
    static AppsFlyerManager& Manager() { return *AppsFlyerManager::Instance(); }
    static engine::AttributionSdk& Sdk() { return engine::AttributionSdk::Instance(); }
    static std::string Stored()
    {
        return orvani::PreferencesEx::Store().GetString(AppsFlyerManager::RevenueReminderPrefsKey);
    }
    // Collects the revenue texts in the order they were sent and checks the currency of each on
    // the way. They stay text so that a test sees the trailing zeros too.
    std::vector<std::string> SentRevenues() const
    {
        std::vector<std::string> revenues;
        for (const auto& e : Sdk().SentEvents()) {
            if (e.name == "client_ad_revenue") {
                EXPECT_EQ(e.values.at(engine::AttributionSdk::Currency), "USD");
                revenues.push_back(e.values.at(engine::AttributionSdk::Revenue));
            }
        }
        return revenues;
    }
};

TEST_F(AppsFlyerManagerTest, StartsTheSdkWithTheSettingsAsset)
{
    StartAnalytics();
    EXPECT_TRUE(Sdk().Initialized());
    EXPECT_TRUE(Sdk().Started());
    EXPECT_EQ(Sdk().DevKey(), "lumvale-local-attribution-key");
    EXPECT_FALSE(Sdk().Debug());
    ASSERT_TRUE(Manager().ConversionDataHelper());
    EXPECT_EQ(Manager().ConversionDataHelper()->GetGameObject().Name(), "AppsFlyerConversionDataHelper");
}

TEST_F(AppsFlyerManagerTest, AMissingSettingsAssetLeavesTheSdkUnstarted)
{
    testsupport::TempDir empty;
    // The content directory is empty, so the settings asset cannot load. An event sent afterwards
    // is still recorded by the SDK, marked as not started.
    servicestest::ScopedContentDir content(empty.Path());
    StartAnalytics();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[OVSSDK][AppsFlyer] Failed to load AppsFlyerConfig"), 1);
    EXPECT_FALSE(Sdk().Started());
    Manager().SendEvent("level_up", {});
    ASSERT_EQ(Sdk().SentEvents().size(), 1u);
    EXPECT_FALSE(Sdk().SentEvents()[0].started);
}

TEST_F(AppsFlyerManagerTest, ConversionDataKeepsTheLatestAttribution)
{
    StartAnalytics();
    SDK::Settings().DebugLogsEnabled = true;
    std::vector<std::size_t> raised;
    auto subscription
        = Manager().OnConversionDataReceived.Subscribe([&](const auto& data) { raised.push_back(data.size()); });

    // Nothing stored and nothing received: both sides are empty, nothing changes.
    Sdk().FireConversionDataSuccess({ { "af_status", "Organic" } });
    RunFrames(1);
    EXPECT_FALSE(log.Contains("Attribution data changed"));

    // The null campaign reads back as an empty text, so only the media source differs from before.
    Sdk().FireConversionDataSuccess({ { "media_source", "ads_net" }, { "campaign", nullptr } });
    RunFrames(1);
    EXPECT_EQ(Manager().MediaSource(), "ads_net");
    EXPECT_EQ(Manager().Campaign(), "");
    EXPECT_TRUE(log.Contains(R"(Attribution data changed "" -> "ads_net", "" -> "")"));
    EXPECT_TRUE(log.Contains("media_source -> ads_net"));

    log.Clear();
    Sdk().FireConversionDataSuccess({ { "media_source", "ads_net" } });
    RunFrames(1);
    EXPECT_FALSE(log.Contains("Attribution data changed"));
    // Each number is the entry count of one success callback: the subscriber is told even when the
    // attribution stays the same.
    EXPECT_EQ(raised, (std::vector<std::size_t> { 1, 2, 1 }));

    Sdk().FireConversionDataFail("timeout");
    RunFrames(1);
    EXPECT_EQ(raised.size(), 3u);
}

TEST_F(AppsFlyerManagerTest, RevenueBelowTheFifthDecimalIsCarriedToTheNextReport)
{
    StartAnalytics();
    Manager().SendAdRevenue(Decimal::Parse("0.000004"));
    EXPECT_EQ(Stored(), "0.000004");
    // 0.000004 + 0.000007 = 0.000011: 0.00001 is sent and 0.000001 stays for the next report.
    Manager().SendAdRevenue(Decimal::Parse("0.000007"));
    EXPECT_EQ(Stored(), "0.000001");
    Manager().SendAdRevenue(Decimal::Parse("1.25"));
    EXPECT_EQ(SentRevenues(), (std::vector<std::string> { "0.00000", "0.00001", "1.25000" }));
}

TEST_F(AppsFlyerManagerTest, RevenueAfterTheWindowIsNeitherSentNorStored)
{
    StartAnalytics();
    Manager().SendAdRevenue(Decimal::Parse("0.000004"));
    // 25 hours is past the revenue window; the remainder stored before that stays as it was.
    clock.Advance(25 * 3600);
    Manager().SendAdRevenue(Decimal::Parse("0.5"));
    EXPECT_EQ(SentRevenues().size(), 1u);
    EXPECT_EQ(Stored(), "0.000004");
}

TEST_F(AppsFlyerManagerTest, AnUnreadableRemainderCountsAsZero)
{
    StartAnalytics();
    orvani::PreferencesEx::Store().SetString(AppsFlyerManager::RevenueReminderPrefsKey, "0,5");
    // The stored "0,5" counts as zero. The amount is cut, not rounded: 0.12345 goes out and
    // 0.000006 is stored.
    Manager().SendAdRevenue(Decimal::Parse("0.123456"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "revenue remainder is unreadable"), 1);
    EXPECT_EQ(SentRevenues(), (std::vector<std::string> { "0.12345" }));
    EXPECT_EQ(Stored(), "0.000006");
}

} // namespace
