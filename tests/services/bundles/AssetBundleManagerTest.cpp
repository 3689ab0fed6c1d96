/*
 * Drives an AssetBundleManager through configuration, download, caching and deletion against a
 * scripted content server, with frames stepped by hand. Tests that need bundles pack and serve
 * them first, then call Init and pass the id-to-url list through HandleInitCall. A download moves
 * on only while frames run, so each wait is a chosen number of frames. Outcomes are read from the
 * cache state, the captured log and the requests the transport recorded.
 */
#include "BundleFixture.h"

#include "services/bundles/AssetBundleManager.h"
#include "services/core/RemoteConfig.h"
#include "services/storage/SimpleStorage.h"

namespace {

using orvani::AssetBundleManager;
using orvani::gameserver::InitCallResponse;

class AssetBundleManagerTest : public bundletest::BundleFixture {
protected:
    static InitCallResponse WithConfig(const std::map<std::string, std::string>& urls)
    {
        InitCallResponse response;
        response.asset_bundle_config = nlohmann::json::object();
        for (const auto& [id, url] : urls)
            (*response.asset_bundle_config)[id] = { { "url", url } };
        return response;
    }

    void Download(AssetBundleManager& manager, const std::string& id)
    {
        auto task = manager.DownloadBundle(id);
        // Serve answers the manifest and the bundle after one frame each by default, so eight
        // frames leave some slack.
        RunFrames(8);
        ASSERT_TRUE(task.IsCompleted());
        ASSERT_TRUE(manager.IsBundleCached(id));
    }
};

TEST_F(AssetBundleManagerTest, UnknownIdIsAnsweredWithoutTheLoader)
{
    AssetBundleManager manager(transport);
    manager.Init();
    // Drops what Init logged, so the count below covers just the lookup of the empty id.
    log.Clear();
    EXPECT_TRUE(manager.IsBundleFailed(""));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[OVSSDK][AssetBundles] Bundle id \"\" is not present in config"), 1);
    EXPECT_FALSE(manager.IsBundleCached("nope"));
    EXPECT_EQ(manager.BundleProgress("nope"), 0.0f);
    EXPECT_FALSE(manager.LoadCachedAssetBundle("nope"));
    // Complete before any frame has run: an unknown id has nothing to wait for.
    EXPECT_TRUE(manager.DownloadBundle("nope").IsCompleted());
    EXPECT_TRUE(transport->Requests().empty());
}

TEST_F(AssetBundleManagerTest, InitResponseDeletesUnlistedBundlesUnlessPersistent)
{
    const auto postcard = Serve("http://cdn.test/postcard_1.bundle", { { "p.png", "p" } });
    const auto character = Serve("http://cdn.test/character_1.bundle", { { "c.png", "c" } });
    AssetBundleManager manager(transport);
    // Otherwise the configuration itself could start downloads, and the requests checked at the
    // end would prove nothing.
    manager.SetAutoDownload(false);
    manager.Init();
    manager.HandleInitCall(WithConfig({ { "postcard_1", postcard.url }, { "character_1", character.url } }));
    Download(manager, "postcard_1");
    Download(manager, "character_1");
    manager.AddPersistentBundle("character_1");

    // Neither downloaded id is in this list. postcard_1 loses its configuration entry, its cached
    // manifest and its file, while character_1 stays because it was marked persistent.
    manager.HandleInitCall(WithConfig({ { "postcard_2", "http://cdn.test/postcard_2.bundle" } }));
    EXPECT_FALSE(manager.Config().GetItem("postcard_1"));
    EXPECT_FALSE(orvani::AssetBundleManifestManager::GetManifestCached(postcard.url));
    EXPECT_FALSE(std::filesystem::exists(orvani::AssetBundleCache::Folder() / "postcard_1.bundle"));
    EXPECT_TRUE(manager.IsBundleCached("character_1"));
    EXPECT_TRUE(manager.Config().GetItem("postcard_2"));

    // The merged configuration and the persistent ids come back with the next process.
    AssetBundleManager restarted(transport);
    // No HandleInitCall follows, so whatever this instance knows was read back from the data
    // folder.
    restarted.Init();
    EXPECT_TRUE(restarted.IsBundleCached("character_1"));
    EXPECT_TRUE(restarted.Config().GetItem("postcard_2"));
    EXPECT_TRUE(restarted.PersistentBundleIds().contains("character_1"));
    // With AutoDownload off nothing was fetched for the new id.
    for (const auto& request : transport->Requests())
        EXPECT_EQ(request.url.find("postcard_2"), std::string::npos) << request.url;
}

TEST_F(AssetBundleManagerTest, DownloadOfAllWaitsOnceForTheDelayAndCanSkipIt)
{
    const auto a = Serve("http://cdn.test/a.bundle", { { "a.txt", "a" } });
    const auto b = Serve("http://cdn.test/b.bundle", { { "b.txt", "b" } });
    // Set before the configuration arrives, because the wait that the first HandleInitCall starts
    // is measured against this value.
    orvani::SDK::RemoteConfig().NewValuesFetched(orvani::RemoteConfig::ValueMap { { "autoloading_assets_delay", 30 } });
    AssetBundleManager manager(transport);
    manager.Init();
    manager.HandleInitCall(WithConfig({ { "a", a.url }, { "b", b.url } }));
    for (int i = 0; i < 10; ++i)
        loop.RunFrames(1, 1.0);
    // Arrives 10 s into the wait. Had it restarted the delay, the downloads would be due at 40 s
    // instead of 30 s.
    manager.HandleInitCall(WithConfig({ { "a", a.url }, { "b", b.url } }));
    // 10 + 19 = 29 s since the first response, one second short of the delay.
    for (int i = 0; i < 19; ++i)
        loop.RunFrames(1, 1.0);
    EXPECT_TRUE(BundleGets().empty());
    // Brings the total to 31 s, past the first deadline but well before a restarted one.
    loop.RunFrames(2, 1.0);
    RunFrames(20);
    // The exact list also shows that the second response caused no second round of downloads.
    EXPECT_EQ(BundleGets(), (std::vector<std::string> { a.url, b.url }));
    EXPECT_EQ(manager.GetAssetsLoadingProgress({ "a", "b" }), 1.0f);

    // With the files gone there is something to fetch again, and the cleared request list makes
    // BundleGets start from nothing.
    manager.DeleteBundle("a");
    manager.DeleteBundle("b");
    transport->ClearRequests();
    manager.HandleInitCall(WithConfig({ { "a", a.url }, { "b", b.url } }));
    log.Clear();
    manager.CancelDownloadAllAssetBundlesDelay();
    // Twenty frames are a third of a second, far below the 30 s delay, so these downloads can only
    // come from the cancelled wait.
    RunFrames(20);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Skip delay. Start download all asset bundles now"), 1);
    EXPECT_EQ(BundleGets(), (std::vector<std::string> { a.url, b.url }));
}

TEST_F(AssetBundleManagerTest, LoadAssetBundleDownloadsThenLoads)
{
    const auto served = Serve("http://cdn.test/postcard_3.bundle", { { "story.json", "{}" } });
    AssetBundleManager manager(transport);
    manager.SetAutoDownload(false);
    manager.Init();
    manager.HandleInitCall(WithConfig({ { "postcard_3", served.url } }));
    // Nothing was downloaded beforehand, so this one call has to fetch the bundle and then open
    // it.
    auto load = manager.LoadAssetBundle("postcard_3");
    RunFrames(8);
    ASSERT_TRUE(load.IsCompleted());
    auto bundle = load.Result();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->LoadAsset("story.json")->bytes, "{}");
}

} // namespace
