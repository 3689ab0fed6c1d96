/*
 * Checks small holders of app state without a backend. App facts are set and read straight back,
 * while a URL or a quit request is only recorded until someone takes it. Taking hands the request
 * over and clears it, so it is acted on once.
 */
#include "platform/device/AppInfo.h"
#include "platform/device/QuitRequest.h"
#include "platform/device/UrlOpener.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::AppInfo;

TEST(AppInfoTest, LocaleAndLanguageFromLang)
{
    // The encoding or modifier is cut off and the underscore becomes a dash, so "de_DE@euro" gives
    // "de-DE". "C", "POSIX" and empty text fall back to "en-US". Chinese is told apart by region,
    // and an unknown language keeps its locale: "tlh_XX" gives "tlh-XX" with "Unknown".
    const struct {
        const char* lang;
        const char* locale;
        const char* language;
    } cases[] = {
        { "en_US.UTF-8", "en-US", "English" },
        { "de_DE@euro", "de-DE", "German" },
        { "fr", "fr", "French" },
        { "C", "en-US", "English" },
        { "POSIX", "en-US", "English" },
        { "", "en-US", "English" },
        { "zh_CN.UTF-8", "zh-CN", "ChineseSimplified" },
        { "zh_TW.UTF-8", "zh-TW", "ChineseTraditional" },
        { "zh_HK", "zh-HK", "ChineseTraditional" },
        { "tlh_XX", "tlh-XX", "Unknown" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        AppInfo info;
        info.SetSystemLocale(AppInfo::LocaleFromLang(c.lang));
        EXPECT_EQ(info.SystemLocale(), c.locale);
        EXPECT_EQ(info.SystemLanguage(), c.language);
    }
}

TEST(AppInfoTest, BuildValuesAndSetters)
{
    AppInfo info;
    EXPECT_FALSE(info.Version().empty());
    EXPECT_FALSE(info.BundleId().empty());
    EXPECT_EQ(info.GetInstallMode(), engine::InstallMode::Unknown);
    info.SetVersion("2.3.1");
    info.SetInstallMode(engine::InstallMode::Store);
    info.SetInstallerName("store.app");
    info.SetTargetFrameRate(60);
    EXPECT_EQ(info.Version(), "2.3.1");
    EXPECT_EQ(engine::ToString(info.GetInstallMode()), "Store");
    EXPECT_EQ(info.InstallerName(), "store.app");
    EXPECT_EQ(info.TargetFrameRate(), 60);
}

TEST(AppRequestsTest, UrlsAndQuitWaitForTheBackend)
{
    engine::UrlOpener opener;
    testsupport::LogCapture log;
    opener.OpenUrl("https://example.org/a");
    // An empty URL is logged and dropped, and the ones around it keep their order.
    opener.OpenUrl("");
    opener.OpenUrl("mailto:help@example.org");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "empty URL"), 1);
    EXPECT_EQ(opener.TakePending(), (std::vector<std::string> { "https://example.org/a", "mailto:help@example.org" }));
    EXPECT_TRUE(opener.Pending().empty());

    engine::QuitRequest quit;
    EXPECT_FALSE(quit.Take());
    quit.Quit();
    // Two requests before a take count as one, so a single Take leaves nothing pending.
    quit.Quit();
    EXPECT_TRUE(quit.IsPending());
    EXPECT_TRUE(quit.Take());
    EXPECT_FALSE(quit.IsPending());
}

} // namespace
