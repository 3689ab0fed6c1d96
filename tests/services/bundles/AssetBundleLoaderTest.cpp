/*
 * Drives AssetBundleLoader through download, checksum test, caching, loading and deletion, with
 * scripted answers in place of a network. A test sets up a bundle with the fixture's Serve, queues
 * its URL, moves the work on with RunFrames and then looks at the task, the loader and the log. A
 * completed task says just that the work has ended, so success is read from IsBundleCached and
 * failure from IsBundleFailed. Manifests are held behind static calls and not by a loader.
 */
#include "BundleFixture.h"

#include "services/bundles/AssetBundleCache.h"
#include "services/bundles/AssetBundleLoader.h"

namespace {

using orvani::AssetBundleLoader;
using orvani::AssetBundleManifestManager;
using orvani::AssetKind;

class AssetBundleLoaderTest : public bundletest::BundleFixture { };

// The second half is in upper case while the parsed results are expected in lower case, so the
// manifest cases also cover the change of case.
const std::string Hash = "0123456789abcdef0123456789ABCDEF";

// An empty expected value means the manifest is refused; errorLine tells whether an error must be
// logged as well.
struct ManifestCase {
    const char* title;
    std::string text;
    std::optional<AssetBundleManifestManager::ManifestData> expected;
    bool errorLine;
};

TEST_F(AssetBundleLoaderTest, ManifestLinesAreReadByPosition)
{
    // The second line must carry CRC and the sixth Hash; the lines between may hold anything, as
    // the x lines show. A CRC of 12ab gives 0, not 12, and the manifest is still accepted. A wrong
    // label is refused silently, while too few lines or a short hash also log an error.
    const std::vector<ManifestCase> cases = {
        { "well formed", "V: 1\nCRC: 4021\nName: a\nAssetCount: 1\nContentHash:\n  Hash: " + Hash + "\n- a.png\n",
            AssetBundleManifestManager::ManifestData { 4021, "0123456789abcdef0123456789abcdef" }, false },
        { "crc that does not read", "V: 1\nCRC: 12ab\nx\nx\nx\n  Hash: " + Hash,
            AssetBundleManifestManager::ManifestData { 0, "0123456789abcdef0123456789abcdef" }, false },
        { "sixth line without Hash", "V: 1\nCRC: 5\nx\nx\nx\n  Sum: " + Hash, std::nullopt, false },
        { "second line without CRC", "V: 1\nCRX: 5\nx\nx\nx\n  Hash: " + Hash, std::nullopt, false },
        { "fewer than six lines", "V: 1\nCRC: 5\nHash: " + Hash, std::nullopt, true },
        { "hash of the wrong length", "V: 1\nCRC: 5\nx\nx\nx\n  Hash: 0123", std::nullopt, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The error count is taken per case, so lines from the case before must go.
        log.Clear();
        EXPECT_EQ(AssetBundleManifestManager::ParseManifest(c.text), c.expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Error) > 0, c.errorLine);
    }
}

TEST_F(AssetBundleLoaderTest, DownloadedBundleLoadsItsAssetsByNameAndKind)
{
    const auto served = Serve("http://cdn.test/art/postcard_1.bundle",
        { { "icon.png", "\x89PNG fake" }, { "story.json", R"({"page": 1})" }, { "lines/intro.txt", "Hello" },
            { "more.png", "\x89PNG 2" } });
    AssetBundleLoader loader(transport);
    auto download = loader.LoadAssetBundleToCache(served.url);
    // The call returns before anything is cached; the download moves on in RunFrames.
    EXPECT_FALSE(loader.IsBundleCached(served.url));
    RunFrames(6);
    ASSERT_TRUE(download.IsCompleted());
    EXPECT_TRUE(loader.IsBundleCached(served.url));
    EXPECT_FALSE(loader.IsBundleFailed(served.url));
    EXPECT_FLOAT_EQ(loader.BundleProgress(served.url), 1.0f);
    // The manifest is fetched once per URL and kept.
    EXPECT_EQ(AssetBundleManifestManager::GetManifestCached(served.url)->CRC, served.packed.crc);

    auto bundle = loader.LoadCachedAssetBundle(served.url);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Name(), "postcard_1.bundle");
    EXPECT_EQ(bundle->AllAssetNames().size(), 4u);
    const auto images = bundle->LoadAllAssets(AssetKind::Image);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]->name, "icon.png");
    auto story = bundle->LoadAsset("story.json");
    ASSERT_TRUE(story);
    EXPECT_EQ(story->bytes, R"({"page": 1})");
    EXPECT_EQ(bundle->LoadAsset("lines/intro.txt")->kind, AssetKind::Text);
    EXPECT_FALSE(bundle->LoadAsset("missing.png"));
    // While the bundle stays loaded, asking again gives the same object and not a second copy.
    EXPECT_EQ(loader.LoadCachedAssetBundle(served.url), bundle);

    bundle->Unload();
    // An asset already handed out keeps its bytes after Unload, but the bundle itself gives out no
    // more assets.
    EXPECT_EQ(story->bytes, R"({"page": 1})");
    EXPECT_FALSE(bundle->LoadAsset("story.json"));

    // Asking for a cached bundle queues nothing.
    transport->ClearRequests();
    auto again = loader.LoadAssetBundleToCache(served.url);
    // The task is complete without a single frame having run.
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_TRUE(loader.QueuedUrls().empty());
}

TEST_F(AssetBundleLoaderTest, CrcMismatchIsRefusedAndNothingIsCached)
{
    auto served = Serve("http://cdn.test/art/tampered.bundle", { { "icon.png", "original" } });
    auto tampered = served.bytes;
    // Changing one byte in the middle keeps the length, and the manifest still states the CRC of
    // the untouched bundle, so the checksum is what tells them apart.
    tampered[tampered.size() / 2] ^= 0x5a;
    transport->Answer(engine::WebMethod::Get, served.url, testsupport::ScriptedAnswer::Text(tampered));
    AssetBundleLoader loader(transport);
    auto download = loader.LoadAssetBundleToCache(served.url);
    RunFrames(6);
    ASSERT_TRUE(download.IsCompleted());
    EXPECT_TRUE(loader.IsBundleFailed(served.url));
    EXPECT_FALSE(loader.IsBundleCached(served.url));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "CRC mismatch"), 1);
    // The cache keeps a folder per bundle name, and a refused download must not leave even that
    // behind.
    EXPECT_FALSE(std::filesystem::exists(orvani::AssetBundleCache::Folder() / "tampered.bundle"));
    EXPECT_FALSE(loader.LoadCachedAssetBundle(served.url));

    // Asked again after the failure, the download starts from a fresh record.
    transport->Answer(engine::WebMethod::Get, served.url, testsupport::ScriptedAnswer::Text(served.bytes));
    auto retry = loader.LoadAssetBundleToCache(served.url);
    // The failed state is dropped as soon as the URL is queued again, before any frame runs.
    EXPECT_FALSE(loader.IsBundleFailed(served.url));
    RunFrames(4);
    ASSERT_TRUE(retry.IsCompleted());
    EXPECT_TRUE(loader.IsBundleCached(served.url));
}

TEST_F(AssetBundleLoaderTest, MissingManifestFailsTheDownloadAndTheQueueGoesOn)
{
    transport->Answer(engine::WebMethod::Get, "http://cdn.test/gone.bundle.manifest",
        testsupport::ScriptedAnswer::Text("not found", 404));
    const auto next = Serve("http://cdn.test/next.bundle", { { "a.txt", "a" } });
    AssetBundleLoader loader(transport);
    auto gone = loader.LoadAssetBundleToCache("http://cdn.test/gone.bundle");
    auto following = loader.LoadAssetBundleToCache(next.url);
    RunFrames(10);
    // A failed download completes its task too, so a caller waiting on it is not left hanging, and
    // the next URL gets its turn.
    ASSERT_TRUE(gone.IsCompleted());
    EXPECT_TRUE(loader.IsBundleFailed("http://cdn.test/gone.bundle"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Failed to load manifest for asset bundle"), 1);
    ASSERT_TRUE(following.IsCompleted());
    EXPECT_TRUE(loader.IsBundleCached(next.url));
}

TEST_F(AssetBundleLoaderTest, QueueDownloadsOneAtATimeInOrderWithPriorityAndClear)
{
    std::vector<Served> bundles;
    for (const char* name : { "a", "b", "c", "d" })
        bundles.push_back(Serve(std::string("http://cdn.test/") + name + ".bundle", { { "x.txt", name } }, 3));
    AssetBundleLoader loader(transport);
    std::vector<engine::Task<>> tasks;
    for (const auto& bundle : bundles)
        tasks.push_back(loader.LoadAssetBundleToCache(bundle.url));
    // Asking again while it waits adds nothing.
    tasks.push_back(loader.LoadAssetBundleToCache(bundles[1].url));
    // Five requests make four entries, and the first one, whose turn it already is, counts among
    // them.
    ASSERT_EQ(loader.QueuedUrls().size(), 4u);

    // A raised URL goes right behind the head, which is never displaced. From a, b, c, d, raising
    // b changes nothing because it is already second, raising a leaves it at the head, and raising
    // d gives a, d, b, c.
    loader.SetHighPriority(bundles[1].url);
    loader.SetHighPriority(bundles[0].url);
    EXPECT_EQ(loader.QueuedUrls()[1], bundles[1].url);
    loader.SetHighPriority(bundles[3].url);
    const std::vector<std::string> prioritised = { bundles[0].url, bundles[3].url, bundles[1].url, bundles[2].url };
    EXPECT_EQ(loader.QueuedUrls(), prioritised);

    RunFrames(40);
    for (auto& task : tasks)
        EXPECT_TRUE(task.IsCompleted());
    // The requests must go out in the queue's order, one for each bundle, so the repeated call for
    // b causes no second download.
    EXPECT_EQ(BundleGets(), prioritised);
}

TEST_F(AssetBundleLoaderTest, ClearedRecordKeepsItsTaskWhenAskedAgain)
{
    std::vector<Served> bundles;
    for (const char* name : { "a", "b", "c" })
        bundles.push_back(Serve(std::string("http://cdn.test/") + name + ".bundle", { { "x.txt", name } }, 3));
    AssetBundleLoader loader(transport);
    auto a = loader.LoadAssetBundleToCache(bundles[0].url);
    auto b = loader.LoadAssetBundleToCache(bundles[1].url);
    auto c = loader.LoadAssetBundleToCache(bundles[2].url);
    // Clearing drops the waiting b and c but keeps a at the head of the queue.
    loader.ClearQueue();
    EXPECT_EQ(loader.QueuedUrls(), std::vector<std::string> { bundles[0].url });
    // Queuing b again takes up its earlier record, so the task from before the clearing and the
    // new one both complete. Nobody asks for c again, so its task stays open.
    auto bAgain = loader.LoadAssetBundleToCache(bundles[1].url);
    EXPECT_EQ(loader.QueuedUrls(), (std::vector<std::string> { bundles[0].url, bundles[1].url }));
    RunFrames(40);
    EXPECT_TRUE(a.IsCompleted());
    EXPECT_TRUE(b.IsCompleted());
    EXPECT_TRUE(bAgain.IsCompleted());
    EXPECT_FALSE(c.IsCompleted());
    EXPECT_FALSE(loader.IsBundleCached(bundles[2].url));
}

TEST_F(AssetBundleLoaderTest, NewVersionOfANameReplacesTheOldOneInTheCache)
{
    // Both URLs end in art.bundle and so share one cache folder, while their contents differ and
    // give different hashes.
    const auto v1 = Serve("http://cdn.test/v1/art.bundle", { { "x.txt", "one" } });
    const auto v2 = Serve("http://cdn.test/v2/art.bundle", { { "x.txt", "two" } });
    AssetBundleLoader loader(transport);
    auto first = loader.LoadAssetBundleToCache(v1.url);
    RunFrames(6);
    auto old = loader.LoadCachedAssetBundle(v1.url);
    ASSERT_TRUE(old);
    auto second = loader.LoadAssetBundleToCache(v2.url);
    RunFrames(6);
    ASSERT_TRUE(second.IsCompleted());
    std::vector<std::filesystem::path> versions;
    for (const auto& entry : std::filesystem::directory_iterator(orvani::AssetBundleCache::Folder() / "art.bundle"))
        versions.push_back(entry.path().filename());
    // Each version is a subfolder named by its hash, and storing the second removes the first,
    // even though that bundle is still loaded at this point.
    EXPECT_EQ(versions, std::vector<std::filesystem::path> { v2.packed.hash.ToString() });
    EXPECT_FALSE(loader.IsBundleCached(v1.url));

    // The namesake still loaded is unloaded first, with its error line.
    auto fresh = loader.LoadCachedAssetBundle(v2.url);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "was previously loaded, unloading silently"), 1);
    EXPECT_FALSE(old->IsLoaded());
    EXPECT_EQ(fresh->LoadAsset("x.txt")->bytes, "two");
}

TEST_F(AssetBundleLoaderTest, DeleteRemovesVersionsAndManifestOfACachedBundleOnly)
{
    const auto served = Serve("http://cdn.test/del.bundle", { { "x.txt", "x" } });
    AssetBundleLoader loader(transport);
    auto download = loader.LoadAssetBundleToCache(served.url);
    RunFrames(6);
    ASSERT_TRUE(loader.IsBundleCached(served.url));
    loader.DeleteBundle(served.url);
    EXPECT_FALSE(loader.IsBundleCached(served.url));
    // The manifest goes as well, so a later download has to fetch it again.
    EXPECT_FALSE(AssetBundleManifestManager::GetManifestCached(served.url));
    EXPECT_FALSE(std::filesystem::exists(orvani::AssetBundleCache::Folder() / "del.bundle"));
    log.Clear();
    // Deleting a bundle that is no longer cached does nothing and logs nothing.
    loader.DeleteBundle(served.url);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AssetBundleLoaderTest, BundleNameThatLeavesTheCacheFolderIsRefused)
{
    // The bundle's name is the last part of the URL, here "..", which as a folder name would lead
    // out of the cache.
    const std::string url = "http://cdn.test/x/..";
    // The manifest is well formed with a full-length hash, so the refusal can only be due to the
    // name.
    transport->Answer(engine::WebMethod::Get, url + ".manifest",
        testsupport::ScriptedAnswer::Text("V: 1\nCRC: 5\nx\nx\nx\n  Hash: " + Hash));
    AssetBundleLoader loader(transport);
    auto download = loader.LoadAssetBundleToCache(url);
    RunFrames(6);
    ASSERT_TRUE(download.IsCompleted());
    EXPECT_TRUE(loader.IsBundleFailed(url));
    // The name is refused before the bundle itself is requested.
    EXPECT_EQ(BundleGets(), std::vector<std::string> {});
}

} // namespace
