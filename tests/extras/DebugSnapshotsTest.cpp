// Snapshots of the cloud-save files: names, listing, restore and delete, on a fresh data folder.
#include "extras/DebugSnapshots.h"
#include "platform/device/Paths.h"
#include "services/cloudsave/CloudSave.h"
#include "services/core/SDK.h"
#include "support/ProcessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using lumvale::DebugSnapshots;
using KeyState = orvani::CloudSave::KeyState;

// Installs the cloud-save module for each test and takes it down afterwards, so keys saved by one
// test do not show up in the next.
class DebugSnapshotsTest : public testsupport::ProcessFixture {
protected:
    DebugSnapshotsTest()
    {
        // The module must be installed before Current() is asked for it; the pointer kept here is
        // borrowed, not owned.
        orvani::CloudSave::InstallModule();
        cloud = orvani::CloudSave::Current();
    }
    ~DebugSnapshotsTest() override { orvani::SDK::Reset(); }

    // Keeps the order in which List() returns the snapshots, so a test that does not care about
    // age has to sort the result first.
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto& snapshot : DebugSnapshots::List())
            names.push_back(snapshot.name);
        return names;
    }

    orvani::CloudSave* cloud = nullptr;
};

TEST_F(DebugSnapshotsTest, NamesAreRefusedWhenTheyCouldLeaveTheSnapshotFolder)
{
    // Spaces and dots are accepted inside a name, as are a leading dash and accented letters; the
    // list below refuses spaces and dots at either end.
    for (const std::string& name : std::vector<std::string> { "order_12", "Order 12", "a.b", "-dash", "üñí" })
        EXPECT_TRUE(DebugSnapshots::IsValidName(name)) << name;
    // The last name needs its explicit length of 5: built from the plain literal, the string would
    // end at the NUL and test "nul" instead.
    for (const std::string& name : std::vector<std::string> { "", "   ", ".", "..", "a/b", "/abs", "a:b", "a\\b", "a|b",
             "a?", "a*", "<a", "a\"", "a>", "a+b", "[a]", "it's", "trailing.", ".hidden", " lead", "trail ",
             "tab\there", std::string("nul\0x", 5) })
        EXPECT_FALSE(DebugSnapshots::IsValidName(name)) << name;

    EXPECT_FALSE(DebugSnapshots::Save("../escape"));
    EXPECT_TRUE(log.Contains("Trying to save with invalid name"));
    EXPECT_FALSE(fs::exists(engine::Paths::DataDir() / "escape"));
}

TEST_F(DebugSnapshotsTest, UniqueNamesCountUpAndReuseAFreedSuffixCaseSensitively)
{
    cloud->Save("board", 1);
    // The list is read afresh on each pass, since the name depends on the snapshots already there:
    // the three passes give "N", "N_1" and "N_2".
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(DebugSnapshots::Save(DebugSnapshots::GetUniqueName("N", DebugSnapshots::List())));
    // "n" gets no suffix because it does not clash with "N". Both folders then exist side by side,
    // which needs a file system that tells case apart.
    ASSERT_TRUE(DebugSnapshots::Save(DebugSnapshots::GetUniqueName("n", DebugSnapshots::List())));
    auto names = Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "N", "N_1", "N_2", "n" }));

    ASSERT_TRUE(DebugSnapshots::Delete(DebugSnapshots::SavesInternalPath() / "N_1"));
    // The lowest free suffix is used, so the gap at 1 is filled before 3 is tried.
    EXPECT_EQ(DebugSnapshots::GetUniqueName("N", DebugSnapshots::List()), "N_1");
}

TEST_F(DebugSnapshotsTest, ListsOldestFirstAndCopiesOnlyTheCloudFolderFiles)
{
    cloud->Save("board", 1);
    // A folder among the save files, there to show that a snapshot takes files only.
    fs::create_directories(orvani::CloudSave::SavePath() / "nested");
    ASSERT_TRUE(DebugSnapshots::Save("first"));
    // Folder times have far finer steps than this.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(DebugSnapshots::Save("second"));
    EXPECT_EQ(Names(), (std::vector<std::string> { "first", "second" }));
    const auto folder = DebugSnapshots::SavesInternalPath() / "first";
    EXPECT_TRUE(fs::exists(folder / "board.json"));
    EXPECT_FALSE(fs::exists(folder / "nested"));
}

TEST_F(DebugSnapshotsTest, RestoreWritesThroughTheStoreAndKeepsKeysTheSnapshotLacks)
{
    cloud->Save("board", 1);
    cloud->Save("player_data", 10);
    ASSERT_TRUE(DebugSnapshots::Save("before"));
    const auto folder = DebugSnapshots::SavesInternalPath() / "before";
    // Makes the snapshot lack a key that the store holds, so the restore must leave the store's
    // newer value of 20 alone.
    fs::remove(folder / "player_data.json");
    // The temporary stream closes at the end of the statement, so the text is written out before
    // Restore() reads the folder. The file has no .json ending and is passed over.
    std::ofstream(folder / "notes.txt") << "not a key";
    // Has the right ending, but "bad..key" is not accepted as a key, so it is logged and skipped
    // without stopping the restore.
    std::ofstream(folder / "bad..key.json") << "1";
    cloud->Save("board", 2);
    cloud->Save("player_data", 20);
    cloud->Save("shop", 5);
    // As after an upload: nothing left to send.
    for (const auto& key : { "board", "player_data", "shop" })
        ASSERT_TRUE(cloud->HasKey(key));

    // The result counts the keys written back: only "board" qualifies, which makes 1.
    EXPECT_EQ(DebugSnapshots::Restore(folder), 1);
    EXPECT_EQ(cloud->Load<int>("board", 0), 1);
    EXPECT_EQ(cloud->StateOf("board"), KeyState::Dirty);
    EXPECT_EQ(cloud->Load<int>("player_data", 0), 20);
    EXPECT_EQ(cloud->Load<int>("shop", 0), 5);
    EXPECT_TRUE(log.Contains("names no key"));
}

TEST_F(DebugSnapshotsTest, TooDeepFilesAreSkippedAndTheBoardIsKept)
{
    cloud->Save("board", 1);
    ASSERT_TRUE(DebugSnapshots::Save("deep"));
    const auto folder = DebugSnapshots::SavesInternalPath() / "deep";
    // Past the parse's depth limit, and deep enough to overflow the stack of a plain parse.
    for (const int depth : { 200, 20000 }) {
        SCOPED_TRACE(depth);
        // Truncates the file so that each depth stands alone: depth 200 writes 200 opening and 200
        // closing brackets, which is valid JSON apart from its nesting.
        std::ofstream(folder / "board.json", std::ios::trunc) << std::string(depth, '[') << std::string(depth, ']');
        EXPECT_EQ(DebugSnapshots::Restore(folder), 0);
        EXPECT_EQ(cloud->Load<int>("board", 0), 1);
    }
    // One error for each of the two depths.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "board.json does not read"), 2);
}

TEST_F(DebugSnapshotsTest, RestoreAndDeleteActOnlyOnFoldersDirectlyInsideTheSnapshotFolder)
{
    cloud->Save("board", 1);
    ASSERT_TRUE(DebugSnapshots::Save("kept"));
    const auto outside = engine::Paths::DataDir() / "elsewhere";
    fs::create_directories(outside);
    std::ofstream(outside / "board.json") << "7";
    // The link's own path lies directly inside the snapshot folder while its target does not, so
    // comparing the parent path alone would let it through.
    fs::create_directory_symlink(outside, DebugSnapshots::SavesInternalPath() / "link");
    const auto saves = DebugSnapshots::SavesInternalPath();
    // Tries a real folder elsewhere, a link to it, paths that lead back to the snapshot folder or
    // above it, a name that does not exist, and a climb out through a real snapshot.
    for (const auto& folder : { outside, saves / "link", saves / "kept" / "..", saves / "..", saves / "missing",
             saves / "kept" / ".." / ".." / "elsewhere" }) {
        EXPECT_EQ(DebugSnapshots::Restore(folder), 0) << folder;
        EXPECT_FALSE(DebugSnapshots::Delete(folder)) << folder;
    }
    // A value of 7 here would mean that the file outside had been read.
    EXPECT_EQ(cloud->Load<int>("board", 0), 1);
    EXPECT_TRUE(fs::exists(outside / "board.json"));
    EXPECT_TRUE(fs::exists(saves / "kept" / "board.json"));

    // A snapshot holding a folder is not removed; its files are.
    fs::create_directory(saves / "kept" / "sub");
    EXPECT_FALSE(DebugSnapshots::Delete(saves / "kept"));
    EXPECT_TRUE(fs::exists(saves / "kept"));
}

} // namespace
