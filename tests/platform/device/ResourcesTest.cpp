/*
 * Tests loading of text and JSON by name from the "resources" folder inside a content folder. The
 * name carries no extension; the kind of load adds ".txt" or ".json". Failures come back as an
 * empty optional with one error line, and the content folder itself is given directly or taken
 * from the environment.
 */
#include "platform/device/Resources.h"

#include "ScopedEnv.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using engine::LogLevel;
using engine::Resources;

TEST(ResourcesTest, LoadsTextAndJsonByName)
{
    testsupport::TempDir content;
    content.Write("resources/Greeting.txt", "Hello\nthere");
    content.Write("resources/Settings/Ads.json", R"({"interval": 30})");

    testsupport::LogCapture log;
    const Resources resources(content.Path());
    EXPECT_EQ(resources.LoadText("Greeting"), "Hello\nthere");
    const auto ads = resources.LoadJson("Settings/Ads");
    ASSERT_TRUE(ads.has_value());
    EXPECT_EQ((*ads)["interval"], 30);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ResourcesTest, MissingBrokenOrOutsideNamesGiveNulloptAndOneError)
{
    testsupport::TempDir content;
    content.Write("resources/Broken.json", R"({"interval": )");
    // This file exists one level above "resources", so "../secret" fails because the name leads
    // outside and not because nothing is there.
    content.Write("secret.txt", "outside");
    const Resources resources(content.Path());

    const struct {
        const char* name;
        bool json;
    } cases[] = {
        { "Absent", false },
        { "Absent", true },
        { "Broken", true },
        { "../secret", false },
        { "/etc/hostname", false },
        { "", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        const bool found = c.json ? resources.LoadJson(c.name).has_value() : resources.LoadText(c.name).has_value();
        EXPECT_FALSE(found);
        ASSERT_EQ(log.Lines().size(), 1u);
        // The name is searched for with its quotes, so the empty name can be checked too: the line
        // must then contain two quotes in a row.
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("\"") + c.name + "\""), 1);
    }
}

TEST(ResourcesTest, ContentFolderComesFromTheEnvironmentOrTheSourceTree)
{
    testsupport::TempDir content;
    content.Write("resources/Only.txt", "here");
    {
        ScopedEnv env("LUMVALE_CONTENT_DIR", content.Path().string());
        EXPECT_EQ(Resources::DefaultContentDir(), content.Path());
        EXPECT_EQ(Resources().LoadText("Only"), "here");
    }
    // With the variable unset the folder comes from the source tree, so this part needs that tree
    // to be present where the test runs.
    ScopedEnv env("LUMVALE_CONTENT_DIR", std::nullopt);
    EXPECT_EQ(Resources::DefaultContentDir().filename(), "content");
    EXPECT_TRUE(std::filesystem::is_directory(Resources::DefaultContentDir()));
}

} // namespace
