/*
 * Checks that LocalStoragePrefs stores its whole record as JSON text under "Prefs" and reads it
 * back, with defaults for what is missing or unreadable. The constructor loads the record, so a
 * second object built after a save stands for the next start of the game. The last test kills a
 * child process at successive points of a write and lets the parent read what is left.
 */
#include "shell/LocalStoragePrefs.h"

#include "ShellTestSupport.h"
#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "services/storage/SimpleStorage.h"
#include "shell/MergeSave.h"
#include "support/LogCapture.h"

#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

using lumvale::LocalStoragePrefs;

namespace {

class LocalStoragePrefsTest : public shelltest::ShellFixture {
protected:
    std::filesystem::path PrefsFile() const { return orvani::SimpleStorage::Instance().FileOf("Prefs"); }
};

TEST_F(LocalStoragePrefsTest, SavesTheWholeRecordAsTextAndReadsItBack)
{
    LocalStoragePrefs prefs;
    prefs.Data().ItemsUrl = "https://cdn/items_2.json";
    prefs.Data().PostcardUrl["postcard_1"] = "https://cdn/p1.json";
    prefs.Data().FirstGameStartup = false;
    prefs.Data().AdData.TypedVideosCounter["energy"].RewardVideosWatched = 3;
    prefs.Save();

    const auto text = lumvale::MergeSave::LocalLoad<std::string>("Prefs", "");
    // ordered_json keeps the order of the text; plain json would sort the names and the order
    // check below would say nothing about the file.
    const auto stored = nlohmann::ordered_json::parse(text);
    std::vector<std::string> names;
    for (const auto& [name, value] : stored.items())
        names.push_back(name);
    const std::vector<std::string> order
        = { "FirstCutsceneShown", "FirstGameStartup", "SDKDebugLogsEnabled", "LiveOpsInstalled", "PostcardPreviewsUrl",
              "ExpertsUrl", "ItemsUrl", "LevelsUrl", "StartingGridUrl", "ContactsUrl", "PostcardUrl",
              "PendingCutscenes", "SoftUpdateVersion", "RewardsForSoftUpdate", "CutscenesUrls", "AdData" };
    EXPECT_EQ(names, order);
    // Values that were never set are written as null, not left out, which is why their names are
    // in the list above.
    EXPECT_TRUE(stored["ExpertsUrl"].is_null());
    EXPECT_TRUE(stored["RewardsForSoftUpdate"].is_null());

    LocalStoragePrefs again;
    EXPECT_EQ(again.Data().ItemsUrl, "https://cdn/items_2.json");
    EXPECT_EQ(again.Data().PostcardUrl.at("postcard_1"), "https://cdn/p1.json");
    EXPECT_FALSE(again.Data().FirstGameStartup);
    EXPECT_EQ(again.Data().AdData.TypedVideosCounter.at("energy").RewardVideosWatched, 3);
}

TEST_F(LocalStoragePrefsTest, MembersMissingFromTheTextKeepTheirDefaults)
{
    lumvale::MergeSave::LocalSave<std::string>("Prefs", R"({"FirstGameStartup": false, "ItemsUrl": "u"})");
    LocalStoragePrefs prefs;
    EXPECT_FALSE(prefs.Data().FirstGameStartup);
    EXPECT_EQ(prefs.Data().ItemsUrl, "u");
    EXPECT_TRUE(prefs.Data().CutscenesUrls.empty());
    EXPECT_EQ(prefs.Data().AdData.OverallVideosCounter.RewardVideosWatched, 0);
    EXPECT_TRUE(prefs.Data().AdData.InterstitialCounters.counters.empty());
}

TEST_F(LocalStoragePrefsTest, UnreadableTextIsKeptAsideAndTheDefaultsWaitForTheNextSave)
{
    // The closing brace is missing, so the text as a whole fails to parse.
    lumvale::MergeSave::LocalSave<std::string>("Prefs", R"({"ItemsUrl": 12)");
    // The capture has to exist before prefs, because the error is logged while the constructor
    // loads.
    testsupport::LogCapture log;
    LocalStoragePrefs prefs;
    EXPECT_TRUE(prefs.Data().FirstGameStartup);
    EXPECT_FALSE(prefs.Data().ItemsUrl);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"Prefs\" does not read"), 1);
    EXPECT_TRUE(std::filesystem::exists(PrefsFile().string() + ".corrupt"));
    // The unreadable file is moved, not copied, so nothing remains under the old name until the
    // next save.
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));

    prefs.Data().LiveOpsInstalled = true;
    prefs.Save();
    LocalStoragePrefs again;
    EXPECT_TRUE(again.Data().LiveOpsInstalled);
}

TEST_F(LocalStoragePrefsTest, ClearDataStoresTheDefaultRecord)
{
    LocalStoragePrefs prefs;
    prefs.Data().ItemsUrl = "u";
    // Saved first so that ClearData has a stored value to replace; reading through a new object
    // then checks the storage and not just memory.
    prefs.Save();
    prefs.ClearData();
    LocalStoragePrefs again;
    EXPECT_FALSE(again.Data().ItemsUrl);
}

#ifdef LUMVALE_TEST_HOOKS
TEST_F(LocalStoragePrefsTest, AKillDuringABackgroundSaveKeepsTheWholeOldOrNewRecord)
{
    const char* merges = "merges_between_ads";
    bool completed = false;
    // Step 0: the process ends as soon as the save has returned; then after each step of the write.
    for (long step = 0; !completed; ++step) {
        ASSERT_LT(step, 40) << "the write never completed";
        {
            // Each round stores the count 1 again, so a 2 left by the round before cannot pass for
            // this round's result.
            LocalStoragePrefs seed;
            seed.Data().ItemsUrl = "kept";
            seed.Data().AdData.InterstitialCounters.SetCounterValue(merges, 1);
            seed.Save();
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            const engine::ScopedLogHandler quiet { [](engine::LogLevel, std::string_view) {} };
            engine::AtomicFile::SetTestHooks({ .exitAfterStep = step, .failWritesWith = 0 });
            LocalStoragePrefs prefs;
            prefs.Data().AdData.InterstitialCounters.IncreaseCounter(merges);
            prefs.SaveInBackground();
            // _exit skips destructors and exit handlers, so nothing gets a chance to finish the
            // background write on the way out.
            if (step == 0)
                ::_exit(0);
            // Flush makes the write run to its end. Exit code 3 is reached just when the hook did
            // not fire, which means step lies past the last step of the write and the loop can
            // stop.
            orvani::SimpleStorage::Instance().Flush();
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "step " << step;
        completed = WEXITSTATUS(status) == 3;

        LocalStoragePrefs after;
        EXPECT_EQ(after.Data().ItemsUrl, "kept") << "step " << step;
        const int count = after.Data().AdData.InterstitialCounters.GetOrCreateCounterValue(merges);
        if (completed) {
            EXPECT_EQ(count, 2) << "a flushed save is on disk";
        } else {
            // A write cut short may leave the old count 1 or the new count 2, depending on the
            // step, but no third value and no unreadable file.
            EXPECT_TRUE(count == 1 || count == 2) << "step " << step << " reads " << count;
        }
        EXPECT_FALSE(std::filesystem::exists(PrefsFile().string() + ".corrupt")) << "step " << step;
    }
}
#endif

} // namespace
