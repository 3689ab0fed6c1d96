/*
 * Runs an items loader over the real downloader, with built-in files from a temporary directory
 * and web answers from a scripted transport. Each test stages a URL, then applies it and looks at
 * the item map and the stored URL.
 */
#include "shell/FileDownloaderFetcher.h"

#include "ConfigTestRecords.h"
#include "ShellTestSupport.h"
#include "shell/ConfigLoaders.h"
#include "support/LogCapture.h"
#include "support/ScriptedTransport.h"

namespace {

class FileDownloaderFetcherTest : public shelltest::ShellFixture {
protected:
    FileDownloaderFetcherTest()
    {
        content.Write("resources/World/Items.txt", R"({"id": 4, "items": [{"id": "cup"}]})");
        transport->Answer(engine::WebMethod::Get, "https://cdn.example/items_5.json",
            testsupport::ScriptedAnswer::Text(R"({"id": 5, "items": [{"id": "pot"}]})"));
    }

    bool Stage(const std::string& url)
    {
        auto staged = loader.LoadRemoteConfig(url);
        EXPECT_TRUE(RunUntil([&] { return staged.IsCompleted(); }));
        return staged.Result();
    }

    // Declaration order matters: the downloader is built from the transport and the content path,
    // the fetcher from the downloader, and the loader from the fetcher and the prefs.
    testsupport::TempDir content;
    std::shared_ptr<testsupport::ScriptedTransport> transport = std::make_shared<testsupport::ScriptedTransport>(loop);
    orvani::FileDownloader downloader { transport, engine::Resources(content.Path()) };
    lumvale::FileDownloaderFetcher fetcher { downloader };
    lumvale::LocalStoragePrefs prefs;
    lumvale::ItemsConfigLoader<shelltest::ItemsFile> loader { fetcher, prefs };
};

TEST_F(FileDownloaderFetcherTest, StagesBuiltInAndDownloadedFiles)
{
    EXPECT_TRUE(Stage("resources://World/Items"));
    ASSERT_TRUE(loader.ApplyConfig());
    EXPECT_TRUE(loader.ItemConfigs().contains("cup"));

    EXPECT_TRUE(Stage("https://cdn.example/items_5.json"));
    ASSERT_TRUE(loader.ApplyConfig());
    // The item map follows the applied file.
    EXPECT_TRUE(loader.ItemConfigs().contains("pot"));
    EXPECT_FALSE(loader.ItemConfigs().contains("cup"));
    EXPECT_EQ(prefs.Data().ItemsUrl, "https://cdn.example/items_5.json");
}

TEST_F(FileDownloaderFetcherTest, MissingBuiltInResourceFailsTheStageWithAnError)
{
    testsupport::LogCapture log;
    EXPECT_FALSE(Stage("resources://World/Nothing"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"resources://World/Nothing\" could not be fetched"), 1);
    // The failed stage left nothing to apply, so the stored URL stays unset as well.
    EXPECT_FALSE(loader.ApplyConfig());
    EXPECT_FALSE(prefs.Data().ItemsUrl);
}

} // namespace
