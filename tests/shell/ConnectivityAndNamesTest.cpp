/*
 * Checks the reachability notifier, the name lookup of the localization helper and the opening of
 * the store page. All three work on process-wide state (the current reachability, the loaded term
 * table and language, the app's bundle id and pending URLs), so the tests set what they depend on
 * first and put a usable state back at the end.
 */
#include "ShellTestSupport.h"

#include "platform/device/AppInfo.h"
#include "platform/device/Reachability.h"
#include "platform/device/UrlOpener.h"
#include "shell/InternetConnectionNotifier.h"
#include "shell/LocalizationHelper.h"
#include "shell/OpenStoreExtension.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class InternetConnectionNotifierTest : public testsupport::LoopFixture {
protected:
    // Reachability is shared by the whole process, so it is put back to a connected state even
    // when an assertion in the test has failed.
    ~InternetConnectionNotifierTest() override
    {
        engine::Reachability::Current().Set(engine::NetworkReachability::ViaLocalArea);
    }
};

TEST_F(InternetConnectionNotifierTest, FirstPollAndEveryChangeAreAnnounced)
{
    engine::Reachability::Current().Set(engine::NetworkReachability::NotReachable);
    lumvale::InternetConnectionNotifier notifier;
    std::vector<bool> announced;
    auto subscription = notifier.InternetReachabilityChanged.Subscribe([&](bool r) { announced.push_back(r); });
    notifier.Init(loop);
    // 30 frames of 1/60 s make half a second, too early for the first poll. The 40 frames further
    // down bring the total to about 1.17 s, by which time it has happened.
    RunFrames(30, 1.0 / 60);
    EXPECT_TRUE(notifier.IsInternetReachable()) << "true before the first poll";
    EXPECT_TRUE(announced.empty());
    RunFrames(40, 1.0 / 60);
    EXPECT_EQ(announced, std::vector<bool> { false });
    EXPECT_FALSE(notifier.IsInternetReachable());
    RunFrames(60, 1.0);
    EXPECT_EQ(announced.size(), 1u) << "unchanged for a minute";

    engine::Reachability::Current().Set(engine::NetworkReachability::ViaCarrier);
    RunFrames(2, 1.0);
    engine::Reachability::Current().Set(engine::NetworkReachability::ViaLocalArea);
    RunFrames(2, 1.0);
    // Moving from carrier to local area is announced although both count as reachable, hence the
    // second true: the kind of connection is what is compared, not the flag.
    EXPECT_EQ(announced, (std::vector<bool> { false, true, true }));
}

TEST(LocalizationHelperTest, NamesFromTheTermsOrTheId)
{
    testsupport::TempDir dir;
    // The temporary stream closes at the end of the statement, so the table is fully on disk
    // before it is loaded.
    std::ofstream(dir / "terms.json") << R"({"languages":["en-US","de-DE"],"terms":{
        "Items/wood_1":{"en-US":"Plank","de-DE":"Brett"},"Characters/maren_name":{"en-US":"Maren"},
        "Lines/wood":{"en-US":""}}})";
    lumvale::LocalizationHelper::LoadTable(dir / "terms.json");
    lumvale::LocalizationHelper::SetLanguage("de-DE");
    EXPECT_EQ(lumvale::LocalizationHelper::GetItemName("wood_1"), "Brett");
    // The table has no fr-FR, so the lookup falls back to the en-US text.
    lumvale::LocalizationHelper::SetLanguage("fr-FR");
    EXPECT_EQ(lumvale::LocalizationHelper::GetItemName("wood_1"), "Plank");
    EXPECT_EQ(lumvale::LocalizationHelper::GetCharacterName("maren"), "Maren");
    EXPECT_EQ(lumvale::LocalizationHelper::GetCharacterName("tobin"), "tobin");
    // The table has a name term for maren but no description term, so the id comes back. The empty
    // en-US text of Lines/wood counts as no name in the same way.
    EXPECT_EQ(lumvale::LocalizationHelper::GetCharacterDescription("maren"), "maren");
    EXPECT_EQ(lumvale::LocalizationHelper::GetLineName("wood"), "wood");

    // The built-in table names every item of the built-in world.
    lumvale::LocalizationHelper::LoadTable(lumvale::LocalizationHelper::DefaultTable());
    // The language outlives a table load, so without this the lookups would still run under fr-FR.
    lumvale::LocalizationHelper::SetLanguage("en-US");
    EXPECT_EQ(lumvale::LocalizationHelper::GetItemName("wood_1"), "Wood 1");
    EXPECT_EQ(lumvale::LocalizationHelper::GetCharacterName("maren"), "Maren");
}

TEST(OpenStoreExtensionTest, OpensTheAppsStorePage)
{
    testsupport::LogCapture log;
    auto& app = engine::AppInfo::Current();
    const auto previous = app.BundleId();
    // Drains URLs left by earlier code, so the comparison at the end sees only what this test
    // opened. It also proves that the call with the empty bundle id queued nothing.
    engine::UrlOpener::Current().TakePending();
    app.SetBundleId("");
    lumvale::OpenStoreExtension::OpenStore();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no bundle id"), 1);
    app.SetBundleId("com.orvani.lumvale");
    lumvale::OpenStoreExtension::OpenStore();
    EXPECT_EQ(engine::UrlOpener::Current().TakePending(),
        std::vector<std::string> { "market://details?id=com.orvani.lumvale" });
    app.SetBundleId(previous);
}

} // namespace
