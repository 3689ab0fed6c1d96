// A full disk under the storage layer: background writes tell their failure at the flush, and the
// game hears once per run of failures that saving stopped working.
#include "StorageFixture.h"

#include "platform/device/AtomicFile.h"
#include "services/storage/SaveFailureNotice.h"
#include "services/storage/SimpleStorage.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using orvani::SimpleStorage;

#ifdef LUMVALE_TEST_HOOKS
class SaveFailureTest : public storagetest::StorageFixture {
protected:
    SaveFailureTest() { engine::AtomicFile::ForgetFailures(); }
    ~SaveFailureTest() override { engine::AtomicFile::SetTestHooks({}); }

    static void DiskFull(bool full)
    {
        engine::AtomicFile::SetTestHooks({ .exitAfterStep = 0, .failWritesWith = full ? ENOSPC : 0 });
    }
};

TEST_F(SaveFailureTest, FlushTellsABackgroundWriteThatFailedOnce)
{
    auto& storage = SimpleStorage::Instance();
    storage.SaveJsonInBackground("k", 1);
    EXPECT_TRUE(storage.Flush());

    DiskFull(true);
    storage.SaveJsonInBackground("k", 2);
    EXPECT_FALSE(storage.Flush());
    EXPECT_TRUE(storage.Flush()) << "told once";
    // The failed write left the stored value, and nothing of it waits any more.
    EXPECT_EQ(storage.Load("k", 0), 1);

    DiskFull(false);
    storage.SaveJsonInBackground("k", 3);
    EXPECT_TRUE(storage.Flush());
    EXPECT_EQ(storage.Load("k", 0), 3);
}

TEST_F(SaveFailureTest, EachRunOfFailuresIsToldOnceOnTheLoop)
{
    orvani::SaveFailureNotice notice(loop);
    int told = 0;
    const auto subscription = notice.SavingFailed.Subscribe([&] { ++told; });
    auto& storage = SimpleStorage::Instance();
    storage.Save("a", 1);
    RunFrames(2);
    // A run that began before the notice existed (an earlier test's) is told at its first frame.
    told = 0;

    DiskFull(true);
    EXPECT_THROW(storage.Save("a", 2), std::runtime_error);
    // A failure on the background writer's thread reaches the loop too.
    storage.SaveJsonInBackground("b", 2);
    storage.Flush();
    EXPECT_EQ(told, 0) << "told on the loop, not inside the save";
    RunFrames(3);
    EXPECT_EQ(told, 1);
    EXPECT_THROW(storage.Save("a", 3), std::runtime_error);
    RunFrames(3);
    EXPECT_EQ(told, 1) << "the same run";

    // The run ends once every file that failed is written again.
    DiskFull(false);
    storage.Save("a", 4);
    DiskFull(true);
    EXPECT_THROW(storage.Save("a", 5), std::runtime_error);
    RunFrames(1);
    EXPECT_EQ(told, 1) << "\"b\" still fails: the run goes on";
    DiskFull(false);
    storage.Save("a", 6);
    storage.Save("b", 6);
    DiskFull(true);
    EXPECT_THROW(storage.Save("a", 7), std::runtime_error);
    RunFrames(1);
    EXPECT_EQ(told, 2);

    // A scene reloaded during a run does not tell it again.
    orvani::SaveFailureNotice reloaded(loop);
    int toldAgain = 0;
    const auto again = reloaded.SavingFailed.Subscribe([&] { ++toldAgain; });
    RunFrames(2);
    EXPECT_EQ(toldAgain, 0);
}
#endif

} // namespace
