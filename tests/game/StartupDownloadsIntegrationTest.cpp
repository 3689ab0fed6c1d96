// What a start downloads from the stand-in's static folder before the main screen: the current
// postcard's art behind the start-up download screen, and a current postcard file that was lost.
#include "PlayedGameFixture.h"

#include "hud/MetagameScreen.h"
#include "postcards/DownloadFailedScreen.h"
#include "postcards/PostcardDownloader.h"
#include "postcards/SplashScreenDownloadAssets.h"
#include "progression/PostcardRecords.h"
#include "screenkit/SimplePopup.h"
#include "services/downloads/FileDownloader.h"
#include "shell/MergeSave.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace gametest;
namespace fs = std::filesystem;

const fs::path SourceDir = LUMVALE_SOURCE_DIR;
const fs::path PackedDir = fs::path(LUMVALE_BINARY_DIR) / "packed";

nlohmann::ordered_json ReadJson(const fs::path& path)
{
    std::ifstream in(path);
    return nlohmann::ordered_json::parse(in);
}

void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void Copy(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// A stand-in that serves only its static folder: the postcard list, the first postcard's file,
// the second postcard's previews and, once a test puts it there, its bundle. Made before the
// game's server, whose init answer points the world at it.
struct FileServer {
    FileServer()
    {
        auto postcards = ReadJson(SourceDir / "content/resources/World/Postcards.txt");
        for (auto& entry : postcards["postcards"]) {
            const auto id = entry["id"].get<std::string>();
            for (const char* image : { "polaroid", "logo" })
                if (!entry[std::string(image) + "_image_url"].get<std::string>().empty())
                    entry[std::string(image) + "_image_url"] = Url("/postcards/" + id + "/" + image + ".png");
        }
        WriteText(folder.Path() / "world/Postcards.json", postcards.dump());
        Copy(SourceDir / "content/resources/World/Postcard_1.txt", folder.Path() / "world/Postcard_1.json");
        for (const char* image : { "polaroid.png", "logo.png" })
            Copy(PackedDir / "postcards/postcard_2" / image, folder.Path() / "postcards/postcard_2" / image);
    }

    std::string Url(const std::string& path) const { return files.BaseUrl() + path; }

    testsupport::LoopbackGameServer::Options GameServerOptions() const
    {
        auto world = ReadJson(SourceDir / "content/resources/RemoteConfig.txt")["world"];
        world["postcards_url"] = Url("/world/Postcards.json");
        world["postcards_urls"]["postcard_1"] = Url("/world/Postcard_1.json");
        testsupport::LoopbackGameServer::Options options;
        options.content["settings"] = { { "world", world } };
        options.content["asset_bundle_config"] = { { "postcard_2", { { "url", Url("/bundles/postcard_2.bundle") } } } };
        return options;
    }

    void ServeSecondPostcardBundle() const
    {
        for (const char* file : { "postcard_2.bundle", "postcard_2.bundle.manifest" })
            Copy(PackedDir / "bundles" / file, folder.Path() / "bundles" / file);
    }

    testsupport::TempDir folder;
    testsupport::LoopbackGameServer files { [this] {
        testsupport::LoopbackGameServer::Options options;
        options.staticDir = folder.Path();
        return options;
    }() };
};

class StartupDownloadsIntegrationTest : protected FileServer, public PlayedGameFixture {
protected:
    StartupDownloadsIntegrationTest()
        : PlayedGameFixture(GameServerOptions())
    { }

    // A first start on the empty data folder, to the lobby.
    void FirstStart()
    {
        LoadGame();
        ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    }

    template <class TScreen> static TScreen* InStack()
    {
        for (const auto& screen : App().Navigation().Stack())
            if (auto* found = dynamic_cast<TScreen*>(screen.Get()))
                return found;
        return nullptr;
    }

    void Reload()
    {
        scenes.LoadScene(GameSceneName);
        RunFrames(2);
    }
};

TEST_F(StartupDownloadsIntegrationTest, AMissingCurrentPostcardArtHoldsTheStartUntilARetrySucceeds)
{
    FirstStart();
    // The saved story moves on to the second postcard, whose bundle is not on the device.
    auto album = MergeSave::CloudLoad<nlohmann::json>(PostcardAlbumData::StorageKey, {});
    album["current_postcard_id"] = "postcard_2";
    MergeSave::CloudSave(PostcardAlbumData::StorageKey, album);
    Reload();

    // The stand-in does not have the bundle yet: the failure screen over the download screen
    // holds the start.
    ASSERT_NE(WaitForTop<DownloadFailedScreen>(), nullptr);
    auto* download = InStack<SplashScreenDownloadAssets>();
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(App().GetMainScreen(), nullptr);
    EXPECT_FALSE(App().LoadingFinished());
    EXPECT_LT(download->Progress(), 1.0f);

    // Closing it tries again, and fails again while the bundle is missing.
    Click("DownloadFailedScreen/OkButton");
    ASSERT_NE(WaitForTop<DownloadFailedScreen>(), nullptr);
    EXPECT_EQ(App().GetMainScreen(), nullptr);

    ServeSecondPostcardBundle();
    Click("DownloadFailedScreen/OkButton");
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    EXPECT_EQ(InStack<SplashScreenDownloadAssets>(), nullptr);
    EXPECT_TRUE(App().LoadingFinished());
    EXPECT_TRUE(App().GetPostcardDownloader().IsPostcardAssetDownloaded("postcard_2"));
    EXPECT_EQ(Installer().Album().CurrentPostcardId(), "postcard_2");
}

TEST_F(StartupDownloadsIntegrationTest, ALostCurrentPostcardFileIsDownloadedAgainUnderTheSameUrl)
{
    FirstStart();
    const auto url = Url("/world/Postcard_1.json");
    ASSERT_EQ(Installer().StoragePrefs().Data().PostcardUrl.at("postcard_1"), url);
    // The applied file is gone from the device; the stored URL still names it.
    const fs::path cached = orvani::FileDownloader::Instance().LocalFilenameForUrl(url);
    ASSERT_TRUE(fs::remove(cached));

    Reload();
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    EXPECT_FALSE(Top<SimplePopup>());
    EXPECT_NE(Installer().ConfigLoads().GetPostcardConfig("postcard_1"), nullptr);
    EXPECT_TRUE(fs::exists(cached));
    EXPECT_EQ(Installer().StoragePrefs().Data().PostcardUrl.at("postcard_1"), url);
}

} // namespace
