#include "PostcardTestSupport.h"
#include "platform/net/CurlTransport.h"
#include "platform/scene/SceneManager.h"
#include "platform/vendors/AndroidDevice.h"
#include "postcards/PostcardDownloader.h"
#include "services/bundles/AssetBundleManifestManager.h"
#include "services/core/IDFAHelper.h"
#include "services/core/SDK.h"
#include "services/downloads/FileDownloader.h"
#include "services/server/GameServer.h"
#include "support/DevelopmentServerConfig.h"
#include "support/LoopbackGameServer.h"
#include "support/ProcessFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace lumvale;
using postcardtest::Cutscene;

// The game server serves the packed postcard bundles and previews of the build; "postcard_3"
// stands for a bundle the server does not hold and "wren" for a character whose bundle it lacks.
class PostcardDownloaderIntegrationTest : public testsupport::ProcessFixture {
protected:
    PostcardDownloaderIntegrationTest()
    {
        engine::AndroidDevice::Instance().Reset();
        orvani::IDFAHelper::Reset();
        configs.AddPreview("postcard_1", "postcard_1");
        configs.AddPreview(
            "postcard_2", "postcard_2", Preview("postcard_2", "polaroid"), Preview("postcard_2", "logo"));
        configs.AddPreview(
            "postcard_3", "postcard_3", Preview("postcard_3", "polaroid"), Preview("postcard_3", "logo"));
        // Listed without a bundle name and not built in, so this postcard is known but cannot be
        // reached.
        configs.AddPreview("postcard_4");
        configs.AddPostcard("postcard_1", { "p1_o1" });
        configs.AddPostcard("postcard_2", { "p2_o1", "p2_o2" });
        configs.AddPostcard("postcard_3", { "p3_o1" });
        // Cutscenes tie characters to postcards through order ids: p2_o2 belongs to postcard_2, so
        // p2_story brings maren and tobin to it, while hilda's scene hangs on an order of
        // postcard_3.
        cutscenes.AddFile({ { "values",
            { Cutscene("p1_story", "order_completed", "p1_o1", { "maren" }),
                Cutscene("p2_story", "order_completed", "p2_o2", { "maren", "tobin" }),
                Cutscene("elsewhere", "order_completed", "p3_o1", { "hilda" }) } } });
        // Only these two characters have bundles to fetch; maren and hilda are built in.
        characterConfigs.contacts = { { "tobin", "tobin_art" }, { "wren", "wren_art" } };
        manager.Init();
        server->Init(testsupport::DevelopmentServerConfig(loopback.BaseUrl(), loopback.SignatureKey()));
        // The bundle list comes over HTTP, so the loop must run until the manager knows an id from
        // it. EXPECT is used because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(RunReal([&] { return manager.IsCorrectAssetBundleId("postcard_2"); }));
    }
    ~PostcardDownloaderIntegrationTest() override
    {
        // This body runs before the members are destroyed, so both resets happen while the manager
        // and the server still exist.
        orvani::AssetBundleManifestManager::Reset();
        orvani::SDK::Reset();
    }

    std::string Preview(const std::string& id, const std::string& name) const
    {
        return loopback.BaseUrl() + "/postcards/" + id + "/" + name + ".png";
    }

    // Static because it supplies the options for the first data member, before the rest of the
    // fixture is constructed.
    static testsupport::LoopbackGameServer::Options Serve()
    {
        testsupport::LoopbackGameServer::Options options;
        options.staticDir = std::filesystem::path(LUMVALE_BINARY_DIR) / "packed";
        // Each entry maps a bundle id to its address. tobin_art points at the file of postcard_1,
        // so that a character bundle can arrive without one packed for it.
        options.content["asset_bundle_config"] = {
            { "postcard_1", { { "url", "/bundles/postcard_1.bundle" } } },
            { "postcard_2", { { "url", "/bundles/postcard_2.bundle" } } },
            { "postcard_3", { { "url", "/bundles/postcard_3_missing.bundle" } } },
            { "tobin_art", { { "url", "/bundles/postcard_1.bundle" } } },
            { "wren_art", { { "url", "/bundles/wren_art.bundle" } } },
        };
        return options;
    }

    // Runs one attempt to its end.
    void Download(const std::string& id)
    {
        scope.Run(downloader.DownloadPostcardAsset(id));
        // A scope count of zero means the task has ended, whether it succeeded or not. A failed
        // ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(RunReal([&] { return scope.Count() == 0; }));
    }

    // Members are constructed in this order and destroyed in reverse. The loopback server comes
    // first because its address is needed for everything that connects, and the downloader comes
    // after the services it is given.
    testsupport::LoopbackGameServer loopback { Serve() };
    engine::SceneManager scenes { loop };
    std::shared_ptr<engine::CurlTransport> transport = std::make_shared<engine::CurlTransport>(loop);
    std::shared_ptr<orvani::GameServer> server = std::make_shared<orvani::GameServer>(transport);
    orvani::AssetBundleManager manager { transport, server.get() };
    orvani::FileDownloader files { transport };
    postcardtest::StandInArtConfigs configs;
    postcardtest::StandInCutscenes cutscenes;
    CutsceneCatalog catalog { cutscenes };
    postcardtest::StandInCharacterConfigs characterConfigs;
    postcardtest::ManagerCharacterBundles characterBundles { manager };
    CharacterCollectionConfig characters { BuiltInCharacters(), characterConfigs, characterBundles };
    PostcardCollectionConfig collection = PostcardCollectionConfig::Load(
        { "postcard_1" }, std::filesystem::path(LUMVALE_BINARY_DIR) / "packed/bundles");
    PostcardDownloader downloader { configs, catalog, characters, collection, manager, files };
    // Declared before the subscription whose callback appends to it, so it outlives that
    // subscription.
    std::vector<std::pair<std::string, bool>> completed;
    engine::Subscription completedSubscription = downloader.PostcardDownloadCompleted().Subscribe(
        [this](std::string id, bool downloaded) { completed.emplace_back(std::move(id), downloaded); });
    // Declared last and therefore destroyed first, before the downloader whose tasks it runs.
    engine::TaskScope scope;

private:
    static CharacterCollectionAsset BuiltInCharacters()
    {
        CharacterCollectionAsset asset;
        for (const auto* id : { "maren", "hilda" }) {
            CharacterAssetConfig visual;
            visual.Id = id;
            asset.Characters.push_back(std::move(visual));
        }
        return asset;
    }
};

// Expected state of one postcard before any attempt; the last field tells whether a logo image can
// be obtained.
struct ReachabilityCase {
    const char* id;
    PostcardReachability reachability;
    bool downloaded;
    float progress;
    bool images;
};

TEST_F(PostcardDownloaderIntegrationTest, ReachabilityDecidesWhereArtComesFrom)
{
    // A progress of 1 does not mean that the art is present: the unreachable postcards report it
    // while not being downloaded. postcard_9 appears in no configuration at all.
    const std::vector<ReachabilityCase> cases = {
        // Built in, although its list entry also names a bundle; its characters are all local.
        { "postcard_1", PostcardReachability::ReachableBuiltIn, true, 1.0f, true },
        { "postcard_2", PostcardReachability::ReachableAssetBundle, false, 0.0f, true },
        { "postcard_4", PostcardReachability::NotReachable, false, 1.0f, false },
        { "postcard_9", PostcardReachability::NotReachable, false, 1.0f, false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.id);
        EXPECT_EQ(downloader.GetPostcardReachability(test.id), test.reachability);
        EXPECT_EQ(downloader.IsPostcardAssetDownloaded(test.id), test.downloaded);
        EXPECT_FALSE(downloader.IsPostcardAssetDownloading(test.id));
        EXPECT_EQ(downloader.GetPostcardAssetDownloadingProgress(test.id), test.progress);
        auto image = downloader.GetPostcardImageAsync(test.id, PostcardImageAsset::Logo);
        // The image comes asynchronously even where there is none; an unreachable postcard
        // completes with a null result rather than staying pending.
        ASSERT_TRUE(RunReal([&] { return image.IsCompleted(); }));
        EXPECT_EQ(image.Result() != nullptr, test.images);
        // Comes last in the loop, since the checks above describe postcard_2 before its download.
        Download(test.id);
    }
    // Only the bundle postcard's attempt reports; a built-in or unreachable one is awaited.
    EXPECT_EQ(completed, (std::vector<std::pair<std::string, bool>> { { "postcard_2", true } }));

    // Without its configuration file a built-in postcard is not downloaded.
    configs.postcards.erase("postcard_1");
    // The version is raised after the edit, as in the other tests that change configurations while
    // the downloader is in use.
    ++configs.version;
    EXPECT_FALSE(downloader.IsPostcardAssetDownloaded("postcard_1"));
}

TEST_F(PostcardDownloaderIntegrationTest, ACallDuringTheDownloadReturnsAtOnceAndOneEventFollows)
{
    scope.Run(downloader.DownloadPostcardAsset("postcard_2"));
    // No frame has run since the attempt began, so the downloading state is set synchronously,
    // before the first wait.
    EXPECT_TRUE(downloader.IsPostcardAssetDownloading("postcard_2"));
    auto second = downloader.DownloadPostcardAsset("postcard_2");
    // The second call neither waits for the first nor starts another one; the single event and the
    // single fetch below confirm it.
    EXPECT_TRUE(second.IsCompleted());
    ASSERT_TRUE(RunReal([&] { return scope.Count() == 0; }));

    EXPECT_EQ(completed, (std::vector<std::pair<std::string, bool>> { { "postcard_2", true } }));
    EXPECT_FALSE(downloader.IsPostcardAssetDownloading("postcard_2"));
    EXPECT_TRUE(downloader.IsPostcardAssetDownloaded("postcard_2"));
    EXPECT_EQ(downloader.GetPostcardAssetDownloadingProgress("postcard_2"), 1.0f);
    EXPECT_EQ(configs.nextPostcardFetches, 1);
    // Its story cutscene shows tobin, whose contact bundle came with the postcard's.
    EXPECT_EQ(downloader.GetPostcardCharacters("postcard_2"), (std::vector<std::string> { "maren", "tobin" }));
    EXPECT_TRUE(manager.IsBundleCached("tobin_art"));
    const auto asset = downloader.GetPostcardAsset("postcard_2");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->Id, "postcard_2");
    // A repeated request yields the same object instead of loading the asset again.
    EXPECT_EQ(downloader.GetPostcardAsset("postcard_2"), asset);

    // The per-frame test writes nothing, and a bundle deleted from the device is noticed.
    const auto lines = log.Lines().size();
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_TRUE(downloader.IsPostcardAssetDownloaded("postcard_2"));
    EXPECT_EQ(log.Lines().size(), lines);
    manager.DeleteBundle("postcard_2");
    // The earlier positive answer must not be remembered past the deletion, so both the flag and
    // the asset are asked for again.
    EXPECT_FALSE(downloader.IsPostcardAssetDownloaded("postcard_2"));
    EXPECT_FALSE(downloader.GetPostcardAsset("postcard_2"));
}

TEST_F(PostcardDownloaderIntegrationTest, AFailedBundleReportsAndANewCallTriesAgain)
{
    // The server lists this bundle but has no file at its address, so the attempt ends in a
    // failure that is still reported, once, with false.
    Download("postcard_3");
    EXPECT_EQ(completed, (std::vector<std::pair<std::string, bool>> { { "postcard_3", false } }));
    EXPECT_FALSE(downloader.IsPostcardAssetDownloading("postcard_3"));
    EXPECT_FALSE(downloader.IsPostcardAssetDownloaded("postcard_3"));

    scope.Run(downloader.DownloadPostcardAsset("postcard_3"));
    // Checked before the loop runs: starting a new attempt clears the failed mark at once,
    // otherwise the bundle would be refused without a request.
    EXPECT_FALSE(manager.IsBundleFailed("postcard_3"));
    ASSERT_TRUE(RunReal([&] { return scope.Count() == 0; }));
    EXPECT_EQ(completed.size(), 2u);
    EXPECT_EQ(completed.back(), std::make_pair(std::string("postcard_3"), false));
}

TEST_F(PostcardDownloaderIntegrationTest, MissingArtBesidesTheBundleLeavesThePostcardNotDownloaded)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // Each case spoils something other than the postcard's own bundle. Index 1 is postcard_2, the
    // second preview added by the constructor. The new cutscene is tied to p2_o1, an order of
    // postcard_2, which makes wren one of its characters.
    const std::vector<Case> cases = {
        { "logo never arrived", [&] { configs.previews[1].LogoImageUrl = Preview("postcard_2", "missing"); } },
        { "preview that is no web URL", [&] { configs.previews[1].LogoImageUrl = (data / "logo.png").string(); } },
        { "character bundle answered 404",
            [&] {
                cutscenes.AddFile(
                    { { "values", { Cutscene("wren_visits", "order_completed", "p2_o1", { "wren" }) } } });
            } },
        { "character step throws", [&] { characterBundles.throwOnDownload = true; } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Leaves only this case's event in the list, so the comparison below also proves that
        // exactly one was raised.
        completed.clear();
        test.arrange();
        ++configs.version;
        Download("postcard_2");
        EXPECT_EQ(completed, (std::vector<std::pair<std::string, bool>> { { "postcard_2", false } }));
        EXPECT_FALSE(downloader.IsPostcardAssetDownloaded("postcard_2"));
        EXPECT_FALSE(downloader.IsPostcardAssetDownloading("postcard_2"));
    }
    // The bundle itself did arrive, so the reported failures came from what surrounds it. The
    // exception thrown by the character step ends up in the log and in a false event instead of
    // escaping the task.
    EXPECT_TRUE(manager.IsBundleCached("postcard_2"));
    EXPECT_TRUE(log.Contains("not an http(s) URL"));
    EXPECT_TRUE(log.Contains("character bundle service unavailable"));
}

TEST_F(PostcardDownloaderIntegrationTest, ThePostcardsCutscenesAndExpertsMakeItsCharacterList)
{
    auto& postcard = configs.postcards["postcard_2"];
    postcard.RandomOrders.push_back([] {
        OrderConfig order;
        order.Expert = "hilda";
        return order;
    }());
    postcard.RandomOrders.push_back([] {
        OrderConfig order;
        order.Expert = "tobin";
        return order;
    }());
    // Triggers choose the postcard: hilda is an expert here, so her arrival scene counts, and so
    // does the opening of postcard_2. The opening of postcard_3 and the first-start scene do not,
    // which keeps zed and yan out.
    cutscenes.AddFile({ { "values",
        { Cutscene("hilda_arrives", "expert_unlocked", "hilda", { "hilda", "pip" }),
            Cutscene("opening", "postcard_unlocked", "postcard_2", { "ada" }),
            Cutscene("other_opening", "postcard_unlocked", "postcard_3", { "zed" }),
            Cutscene("intro", "first_start", "", { "yan" }) } } });
    ++configs.version;
    // Order and uniqueness both matter. Story cutscenes give maren and tobin, the random orders
    // add hilda but not tobin again, the expert's scene adds pip, and the postcard's opening adds
    // ada.
    EXPECT_EQ(downloader.GetPostcardCharacters("postcard_2"),
        (std::vector<std::string> { "maren", "tobin", "hilda", "pip", "ada" }));
}

} // namespace
