// What a start downloads from the stand-in's static folder before the main screen: the current
// postcard's art behind the start-up download screen, and a current postcard file that was lost.
#include "PlayedGameFixture.h"
#include "PostcardFileServer.h"

#include "postcards/DownloadFailedScreen.h"
#include "postcards/MetagameScreen.h"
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
using namespace gametest::postcardfiles;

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
    ASSERT_NE(ReachLobby(), nullptr);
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
