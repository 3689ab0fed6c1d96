/*
 * Takes a ConfigLoadManager through whole sessions with a scripted fetcher, a fake album and a
 * remote "world" value that names the URL of each config file. A fetch compares these URLs with
 * the stored ones, downloads what differs and applies the set as a whole, or drops it when a file
 * fails or the fetch window has closed. Stored prefs and the fetcher's cache outlive a manager, so
 * a new manager on top of them plays the next session. The version is part of a URL, so a new
 * version of a file is a new URL.
 */
#include "shell/ConfigLoadManager.h"

#include "ConfigTestRecords.h"
#include "ShellTestSupport.h"
#include "support/LogCapture.h"

#include <memory>
#include <string>
#include <vector>

using shelltest::ScriptedFetcher;

namespace {

using Manager = lumvale::ConfigLoadManager<shelltest::TestRecords>;

// The current id and the event are not linked. A test that moves on to another postcard sets the
// id first and then invokes the event, because the manager works out the following postcard from
// the current one.
class FakeAlbum final : public lumvale::IPostcardAlbum {
public:
    std::string CurrentPostcardId() override { return current; }
    engine::Event<std::string>& PostcardCompleted() override { return completed; }

    std::string current = "p1";
    engine::Event<std::string> completed;
};

std::string Url(const std::string& name, int version)
{
    return "https://cdn.example/" + name + "_" + std::to_string(version) + ".json";
}

// "world" with every file at one version; single files can be moved to another version.
nlohmann::json World(int version, std::map<std::string, int> versions = {})
{
    // The name is looked up with contains first, since operator[] alone would add it with version
    // 0. World(1, { { "items", 2 } }) gives items_2.json and leaves every other file at version 1.
    const auto at
        = [&](const std::string& name) { return Url(name, versions.contains(name) ? versions[name] : version); };
    // The last three sections carry their ids 5, 6 and 7 in the value itself, whatever the
    // version. Of these, only the cutscenes also name files.
    return {
        { "world_id", 3 },
        { "items_url", at("items") },
        { "experts_url", at("experts") },
        { "postcards_url", at("postcards") },
        { "levels_url", at("levels") },
        { "starting_grid_url", at("grid") },
        { "contacts_url", at("contacts") },
        { "postcards_urls", { { "p1", at("p1") }, { "p2", at("p2") }, { "p3", at("p3") } } },
        { "unbubbling_configuration", { { "id", 5 } } },
        { "inventory", { { "id", 6 } } },
        { "cutscenes", { { "id", 7 }, { "urls", { at("cutscenes_a") } } } },
    };
}

class ConfigLoadManagerTest : public shelltest::ShellFixture {
protected:
    // Makes each file of one version available under its own URL, mostly with the version as its
    // id, so a test can tell from an id or a URL which version was applied. A test that needs a
    // failing download erases a single URL afterwards.
    void Serve(int version)
    {
        fetcher.Serve(
            Url("items", version), { { "id", version }, { "items", { { { "id", "a" } }, { { "id", "b" } } } } });
        fetcher.Serve(Url("experts", version), { { "id", version }, { "experts", nlohmann::json::array() } });
        // The postcards are listed as p2, p1, p3 and the levels below as 3, 1, 2. When p1 and
        // level 1 later come out in front, the manager has sorted them by position and by level.
        fetcher.Serve(Url("postcards", version),
            { { "id", version },
                { "postcards",
                    { { { "id", "p2" }, { "position", 2 } }, { { "id", "p1" }, { "position", 1 } },
                        { { "id", "p3" }, { "position", 3 } } } } });
        fetcher.Serve(Url("levels", version),
            { { "id", version }, { "levels", { { { "level", 3 } }, { { "level", 1 } }, { { "level", 2 } } } } });
        fetcher.Serve(Url("grid", version), { { "id", version }, { "starting_grid", { { { "position", 1 } } } } });
        fetcher.Serve(Url("contacts", version), { { "contacts", nlohmann::json::array() } });
        for (const auto* postcard : { "p1", "p2", "p3" })
            fetcher.Serve(Url(postcard, version), { { "postcard", { { "version", version } } } });
        for (const auto* list : { "cutscenes_a", "cutscenes_b" })
            fetcher.Serve(Url(list, version), { { "values", { list } } });
    }

    // Plays the start of a session. The prefs are built anew, so they hold what an earlier scene
    // stored and not what it had in memory. The manager works on the prefs object owned by the
    // fixture, and the next call replaces that object, so an earlier manager must be gone by then.
    std::unique_ptr<Manager> NewScene(bool firstStart, std::vector<std::string> builtInPostcards = { "p1", "p2", "p3" })
    {
        prefs = std::make_unique<lumvale::LocalStoragePrefs>();
        auto manager = std::make_unique<Manager>(fetcher, album, *prefs, std::move(builtInPostcards), window);
        // Subscribed before Init, so that a result reported during the start is recorded too.
        subscriptions.push_back(manager->Fetched.Subscribe([this](bool success) { fetched.push_back(success); }));
        manager->Init(firstStart);
        return manager;
    }

    // Runs a fetch to its end.
    void Fetch(Manager& manager, bool forceApply = false)
    {
        // The end is seen by the scope being empty, so nothing else may be running on it. On a
        // timeout ASSERT_TRUE leaves only this helper; the test goes on with the failure recorded.
        scope.Run(manager.FetchRemoteConfigs(forceApply));
        ASSERT_TRUE(RunUntil([&] { return scope.Count() == 0; }, 2000));
    }

    // A first start that applied every file of version 1, then a new scene on them.
    std::unique_ptr<Manager> StartedOnVersion1()
    {
        // After this, version 1 is both in the cache and in the stored URLs, and its downloads are
        // already counted in the fetcher. The first manager is destroyed before the second scene
        // replaces its prefs. The results are cleared, so a test sees only those of its own
        // fetches.
        Serve(1);
        SetRemote({ { "world", World(1) } });
        auto first = NewScene(true);
        Fetch(*first);
        first.reset();
        fetched.clear();
        return NewScene(false);
    }

    int Downloads() const
    {
        int total = 0;
        for (const auto& [url, count] : fetcher.downloads)
            total += count;
        return total;
    }

    ScriptedFetcher fetcher;
    FakeAlbum album;
    // Tests open it before an ordinary fetch whose files are to be applied; first starts and
    // forced fetches do without that.
    lumvale::ConfigFetchWindow window;
    std::unique_ptr<lumvale::LocalStoragePrefs> prefs;
    // Collects the results of every scene in a test: true for a set that was applied, false for
    // one that was dropped. An ordinary fetch that finds nothing new adds no entry.
    std::vector<bool> fetched;
    std::vector<engine::Subscription> subscriptions;
    engine::TaskScope scope;
};

TEST_F(ConfigLoadManagerTest, FirstStartAppliesEveryFileAndStoresItsUrl)
{
    Serve(1);
    SetRemote({ { "world", World(1) } });
    auto manager = NewScene(true);
    EXPECT_FALSE(manager->HaveConfigsLoadedOnce());
    Fetch(*manager);

    EXPECT_EQ(fetched, std::vector<bool> { true });
    EXPECT_TRUE(manager->HaveConfigsLoadedOnce());
    EXPECT_EQ(prefs->Data().ItemsUrl, Url("items", 1));
    EXPECT_EQ(prefs->Data().PostcardUrl.at("p1"), Url("p1", 1));
    EXPECT_EQ(prefs->Data().CutscenesUrls, std::vector<std::string> { Url("cutscenes_a", 1) });
    EXPECT_EQ(manager->MaxLevel(), 3);
    EXPECT_EQ(manager->GetPostcardPreviews().front().Id, "p1");
    // The album's current postcard is p1 at position 1, so the next by position is p2.
    EXPECT_EQ(manager->NextPostcardId(), "p2");
    ASSERT_NE(manager->GetPostcardConfig("p1"), nullptr);
    // Every postcard of the collection was downloaded; only the current and next keep a loader.
    EXPECT_EQ(fetcher.downloads[Url("p3", 1)], 1);
    EXPECT_EQ(manager->GetPostcardConfig("p3"), nullptr);
    EXPECT_TRUE(manager->HasItemConfig("b"));
    // The inner catch checks the message and throws again, so that the outer macro can still check
    // the type.
    EXPECT_THROW(
        {
            try {
                manager->GetItemConfig("zz");
            } catch (const std::out_of_range& error) {
                EXPECT_STREQ(error.what(), "Could not find config with id zz");
                throw;
            }
        },
        std::out_of_range);
}

// The built-in collection names only the postcards whose art ships with the game; the current and
// the next one get their files at a first start wherever their art comes from, and each completed
// postcard brings the file of the one after the new current one.
TEST_F(ConfigLoadManagerTest, FirstStartLoadsTheCurrentAndNextFilesAndEachCompletionTheFollowingOne)
{
    struct Case {
        const char* current;
        std::vector<std::string> builtIn;
        const char* next;
    };
    // The built-in list lacks the next postcard in both cases, and in the second it lacks the
    // current one, p2, as well. Their files must be loaded and their URLs stored all the same.
    for (const auto& [current, builtIn, next] : { Case { "p1", { "p1" }, "p2" }, Case { "p2", { "p1" }, "p3" } }) {
        SCOPED_TRACE(current);
        Serve(1);
        SetRemote({ { "world", World(1) } });
        album.current = current;
        auto manager = NewScene(true, builtIn);
        Fetch(*manager);
        ASSERT_EQ(manager->NextPostcardId(), next);
        for (const auto* id : { current, next }) {
            ASSERT_NE(manager->GetPostcardConfig(id), nullptr) << id;
            EXPECT_EQ(prefs->Data().PostcardUrl.at(id), Url(id, 1));
        }
        // The manager is destroyed before the prefs it works on are emptied. The emptied prefs are
        // saved too, because the next scene reads them from storage.
        manager.reset();
        // The next case is a first start again.
        prefs->Data() = {};
        prefs->Save();
    }

    // A later scene reads both from the cache; completing the current one fetches the file after
    // the new current one.
    album.current = "p1";
    auto manager = NewScene(true, { "p1" });
    Fetch(*manager);
    manager.reset();
    // This is not a first start and no fetch is run, so p2 can only come from the URL and the file
    // that the first scene left behind.
    manager = NewScene(false, { "p1" });
    RunFrames(5);
    EXPECT_NE(manager->GetPostcardConfig("p2"), nullptr);
    album.current = "p2";
    // The album already names p2 as current, so the following postcard is p3. The event alone has
    // to bring its file, without a call to fetch.
    album.completed.Invoke("p2");
    ASSERT_TRUE(RunUntil([&] { return manager->GetPostcardConfig("p3") != nullptr; }));
    EXPECT_NE(manager->GetPostcardConfig("p2"), nullptr);
    EXPECT_EQ(manager->NextPostcardId(), "p3");
}

TEST_F(ConfigLoadManagerTest, AppliedFilesComeFromTheCacheAndTheSameUrlIsNeverFetched)
{
    auto manager = StartedOnVersion1();
    // Taken after the first start, so any growth would come from the fetch below.
    const int before = Downloads();
    int started = 0;
    auto onStart = manager->FetchingStarted.Subscribe([&] { ++started; });
    window.Open();
    Fetch(*manager);

    EXPECT_EQ(started, 0);
    EXPECT_TRUE(fetched.empty());
    EXPECT_EQ(Downloads(), before);
    EXPECT_EQ(manager->MaxLevel(), 3);
    EXPECT_EQ(manager->GetLevels().front().Level, 1);
    EXPECT_TRUE(manager->InitFetchingTask().IsCompleted());
    auto fetching = manager->FetchingTask();
    ASSERT_TRUE(fetching.IsCompleted());
    // False here means that nothing was applied, not that something failed: the URLs are
    // unchanged, so the fetch ends without a start event or a result event.
    EXPECT_FALSE(fetching.Result());
    EXPECT_TRUE(manager->GetUncompletedCalls().empty());
    const auto ids = manager->GetConfigsId();
    // The order is fixed: the items come first, with the id from their file, and the cutscenes
    // last, with the 7 from the world value.
    ASSERT_EQ(ids.size(), 8u);
    EXPECT_EQ(ids[0], (std::pair<std::string, std::string> { "item_config_set_id", "1" }));
    EXPECT_EQ(ids[7], (std::pair<std::string, std::string> { "cutscene_config_id", "7" }));
}

TEST_F(ConfigLoadManagerTest, OneFailedFileOfSixDropsTheWholeStaging)
{
    auto manager = StartedOnVersion1();
    Serve(2);
    // Only this file is out of reach; the rest of version 2 downloads well and must still not be
    // applied.
    fetcher.files.erase(Url("levels", 2));
    SetRemote({ { "world", World(2) } });
    window.Open();
    Fetch(*manager);

    EXPECT_EQ(fetched, std::vector<bool> { false });
    EXPECT_EQ(manager->GetConfigsId()[0].second, "1");
    // The stored URLs have to stay at version 1 together with the configs in use. If a URL of
    // version 2 were stored now, the next fetch would take that file for applied and skip it.
    EXPECT_EQ(prefs->Data().ItemsUrl, Url("items", 1));
    EXPECT_EQ(prefs->Data().ExpertsUrl, Url("experts", 1));
    EXPECT_EQ(prefs->Data().PostcardUrl.at("p1"), Url("p1", 1));

    // Next session: the levels file is there now; the others come from the cache.
    Serve(2);
    window.Open();
    Fetch(*manager);
    EXPECT_EQ(fetched, (std::vector<bool> { false, true }));
    // Still one download after two fetches, because the file of the dropped set stayed in the
    // cache.
    EXPECT_EQ(fetcher.downloads[Url("items", 2)], 1);
    EXPECT_EQ(prefs->Data().LevelsUrl, Url("levels", 2));
    EXPECT_EQ(prefs->Data().PostcardUrl.at("p1"), Url("p1", 2));
}

TEST_F(ConfigLoadManagerTest, FetchEndingAfterTheWindowIsDroppedUnlessForced)
{
    auto manager = StartedOnVersion1();
    Serve(2);
    // Two files are new, the items and the current postcard. Their downloads succeed, but they end
    // after the window has closed.
    SetRemote({ { "world", World(1, { { "items", 2 }, { "p1", 2 } }) } });
    fetcher.frames = 6 * 60; // 6 s
    window.Open();
    Fetch(*manager);
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(fetched, std::vector<bool> { false });
    EXPECT_EQ(prefs->Data().ItemsUrl, Url("items", 1));
    // Nothing of the dropped set is left for a later apply of the postcards.
    album.completed.Invoke("p1");
    RunFrames(10);
    // The new p1 was part of the dropped set, so the old file stays in use even after a completion
    // makes the manager look at the postcards again.
    EXPECT_EQ((*manager->GetPostcardConfig("p1"))["version"], 1);

    // The next session applies the same file from the cache.
    fetcher.frames = 1;
    window.Open();
    Fetch(*manager);
    EXPECT_EQ(fetched, (std::vector<bool> { false, true }));
    EXPECT_EQ(fetcher.downloads[Url("items", 2)], 1);
    EXPECT_EQ(prefs->Data().ItemsUrl, Url("items", 2));

    // A forced fetch applies with the window closed.
    Serve(3);
    SetRemote({ { "world", World(1, { { "items", 3 } }) } });
    // Lets the window opened above run out, so that being forced is the only reason left for the
    // new items to be applied.
    RunFrames(6 * 60);
    ASSERT_FALSE(window.IsOpen());
    Fetch(*manager, true);
    EXPECT_EQ(prefs->Data().ItemsUrl, Url("items", 3));
}

TEST_F(ConfigLoadManagerTest, UrlsOtherThanNetworkOrBuiltInAreRefused)
{
    // An absolute path, a file URL, a relative path with a parent step and a built-in name with a
    // parent step.
    for (const auto* url : { "/etc/passwd", "file:///etc/passwd", "../items.json", "resources://../x" }) {
        auto manager = StartedOnVersion1();
        auto world = World(1);
        world["items_url"] = url;
        // The fetcher would answer with a valid items file and has nothing cached for the URL. So
        // it is the manager's check that stops it, not a failed download.
        fetcher.files[url] = R"({"id": 9, "items": []})";
        fetcher.cache.erase(url);
        SetRemote({ { "world", world } });
        testsupport::LogCapture log;
        window.Open();
        Fetch(*manager);
        EXPECT_EQ(fetched, std::vector<bool> { false }) << url;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "refused"), 1) << url;
        EXPECT_FALSE(fetcher.downloads.contains(url)) << url;
        EXPECT_EQ(prefs->Data().ItemsUrl, Url("items", 1)) << url;
        fetched.clear();
    }
}

TEST_F(ConfigLoadManagerTest, MissingBuiltInResourceFailsTheFetchWithAnError)
{
    auto manager = StartedOnVersion1();
    Serve(2);
    auto world = World(2, { { "items", 1 } });
    world["items_url"] = "resources://World/NoSuchFile";
    // The name is well formed and passes the check on URLs; the failure comes later, when the
    // resource turns out to be missing.
    fetcher.missing.insert("resources://World/NoSuchFile");
    SetRemote({ { "world", world } });
    testsupport::LogCapture log;
    window.Open();
    Fetch(*manager);
    EXPECT_EQ(fetched, std::vector<bool> { false });
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no built-in resource named resources://World/NoSuchFile"), 1);
    // The levels of version 2 were there to be had, but they are dropped along with the set.
    EXPECT_EQ(prefs->Data().LevelsUrl, Url("levels", 1));
    // The task has to end after a failure too, or whoever waits for it would wait for good.
    EXPECT_TRUE(manager->FetchingTask().IsCompleted());
}

TEST_F(ConfigLoadManagerTest, CurrentPostcardReplacedDuringPlayIsReported)
{
    auto manager = StartedOnVersion1();
    Serve(2);
    SetRemote({ { "world", World(1, { { "p1", 2 } }) } });
    std::vector<int> versions;
    auto updated = manager->CurrentPostcardUpdated.Subscribe(
        [&](const std::optional<shelltest::PostcardFile>& old, const shelltest::PostcardFile& now) {
            // The 0 marks a missing old file, so the expected 1 and 2 show that the replaced file
            // is handed over along with the new one.
            versions = { old ? old->Postcard["version"].get<int>() : 0, now.Postcard["version"].get<int>() };
        });
    window.Open();
    Fetch(*manager);
    EXPECT_EQ(fetched, std::vector<bool> { true });
    EXPECT_EQ(versions, (std::vector<int> { 1, 2 }));
}

TEST_F(ConfigLoadManagerTest, CompletedPostcardFetchesTheFollowingOneAtOnce)
{
    auto manager = StartedOnVersion1();
    // Gives the scene time to load its files from the cache, so that this loading is not taken for
    // the change measured below.
    RunFrames(5);
    const auto applied = manager->AppliedVersion();
    const auto cutscenes = manager->CutscenesVersion();
    Serve(2);
    SetRemote({ { "world", World(1, { { "p3", 2 } }) } });
    album.current = "p2";
    album.completed.Invoke("p2");
    // No window is open and no fetch is run; the completion alone brings the file. The first start
    // did download p3 but did not store its URL, so the key shows up only now.
    ASSERT_TRUE(RunUntil([&] { return prefs->Data().PostcardUrl.contains("p3"); }));
    EXPECT_EQ(manager->NextPostcardId(), "p3");
    ASSERT_NE(manager->GetPostcardConfig("p3"), nullptr);
    EXPECT_EQ((*manager->GetPostcardConfig("p3"))["version"], 2);
    // The event speaks for whole fetches; a single postcard applied this way does not raise it.
    EXPECT_TRUE(fetched.empty());
    // A postcard file applied changes the applied version only; asking again with nothing newer
    // changes nothing.
    const auto afterFetch = manager->AppliedVersion();
    EXPECT_GT(afterFetch, applied);
    EXPECT_EQ(manager->CutscenesVersion(), cutscenes);
    auto again = manager->TryDownloadNextPostcard();
    ASSERT_TRUE(RunUntil([&] { return again.IsCompleted(); }));
    EXPECT_EQ(manager->AppliedVersion(), afterFetch);
}

TEST_F(ConfigLoadManagerTest, GrownCutsceneListDownloadsOnlyTheNewFileAndStoresTheWholeList)
{
    auto manager = StartedOnVersion1();
    auto world = World(1);
    // The file URLs and those of the postcards are the same as before, so the longer list alone
    // must count as a change.
    world["cutscenes"]["urls"].push_back(Url("cutscenes_b", 1));
    SetRemote({ { "world", world } });
    const auto cutscenes = manager->CutscenesVersion();
    window.Open();
    Fetch(*manager);
    EXPECT_EQ(fetched, std::vector<bool> { true });
    EXPECT_GT(manager->CutscenesVersion(), cutscenes);
    // This one download dates from the first start; the fetch for the longer list did not repeat
    // it.
    EXPECT_EQ(fetcher.downloads[Url("cutscenes_a", 1)], 1);
    EXPECT_EQ(fetcher.downloads[Url("cutscenes_b", 1)], 1);

    // The list reached storage: the next scene reads both files.
    manager.reset();
    auto next = NewScene(false);
    RunFrames(5);
    ASSERT_TRUE(next->GetCutscenes());
    EXPECT_EQ(*next->GetCutscenes(), (std::vector<nlohmann::json> { "cutscenes_a", "cutscenes_b" }));

    // The same URLs in another order count as unchanged.
    std::swap(world["cutscenes"]["urls"][0], world["cutscenes"]["urls"][1]);
    SetRemote({ { "world", world } });
    int started = 0;
    auto onStart = next->FetchingStarted.Subscribe([&] { ++started; });
    window.Open();
    Fetch(*next);
    EXPECT_EQ(started, 0);
}

TEST_F(ConfigLoadManagerTest, FirstStartWaitsForARetryThatSucceeds)
{
    Serve(1);
    fetcher.files.erase(Url("grid", 1));
    SetRemote({ { "world", World(1) } });
    auto manager = NewScene(true);
    int preloadFailures = 0;
    auto onFailure = manager->PreloadConfigsFailed.Subscribe([&] { ++preloadFailures; });
    // Run on the scope directly, since Fetch waits for the end, and this start is not to end
    // before a retry succeeds.
    scope.Run(manager->FetchRemoteConfigs(false));
    RunFrames(10);
    EXPECT_EQ(preloadFailures, 1);
    EXPECT_FALSE(manager->InitFetchingTask().IsCompleted());

    // The grid is still missing, so this retry fails as well and is reported a second time.
    manager->RetryPreloadConfigs();
    RunFrames(10);
    EXPECT_EQ(preloadFailures, 2);

    Serve(1);
    manager->RetryPreloadConfigs();
    ASSERT_TRUE(RunUntil([&] { return manager->InitFetchingTask().IsCompleted(); }));
    // The two failures left no false behind: during a first start they are told through
    // PreloadConfigsFailed, and Fetched reports just the final success.
    EXPECT_EQ(fetched, std::vector<bool> { true });
    EXPECT_TRUE(manager->HaveConfigsLoadedOnce());
    EXPECT_NE(manager->GetPostcardConfig("p1"), nullptr);
}

TEST_F(ConfigLoadManagerTest, ForcedFetchDownloadsACurrentPostcardWhoseFileWasLostUnderTheSameUrl)
{
    Serve(1);
    SetRemote({ { "world", World(1) } });
    {
        auto first = NewScene(true);
        Fetch(*first);
    }
    // The applied file is gone from the cache and cannot be fetched while the scene starts.
    std::filesystem::remove(fetcher.cache.at(Url("p1", 1)));
    fetcher.cache.erase(Url("p1", 1));
    const auto served = fetcher.files.at(Url("p1", 1));
    fetcher.files.erase(Url("p1", 1));
    fetched.clear();

    auto manager = NewScene(false);
    RunFrames(30);
    // The stored URL still names version 1, although there is no file behind it any more.
    EXPECT_EQ(manager->GetPostcardConfig("p1"), nullptr);
    fetcher.files[Url("p1", 1)] = served;
    // An ordinary fetch sees the same URL and leaves it.
    Fetch(*manager);
    EXPECT_EQ(manager->GetPostcardConfig("p1"), nullptr);

    // A forced fetch does not stop at the equal URL: it downloads the missing file again, and the
    // result is true because something was applied this time.
    Fetch(*manager, true);
    auto fetching = manager->FetchingTask();
    ASSERT_TRUE(fetching.IsCompleted());
    EXPECT_TRUE(fetching.Result());
    EXPECT_NE(manager->GetPostcardConfig("p1"), nullptr);
    EXPECT_EQ(prefs->Data().PostcardUrl.at("p1"), Url("p1", 1));
}

} // namespace
