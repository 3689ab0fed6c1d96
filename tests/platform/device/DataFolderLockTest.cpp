/*
 * Shows that one process at a time can hold a data folder. A claim is made by constructing a lock
 * on the folder, and its outcome is read back as a status and a problem text. A forked child plays
 * the first holder, so refusal and release are seen between real processes.
 */
#include "platform/device/DataFolderLock.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::DataFolderLock;
using Status = DataFolderLock::Status;

TEST(DataFolderLockTest, FolderThatCannotBeWrittenIsRefusedWithItsPath)
{
    testsupport::TempDir temp;
    // A plain file in the parent's place makes the folder impossible to create whatever the user's
    // rights, even for root.
    temp.Write("taken", "a file where the folder would go");
    const DataFolderLock lock(temp / "taken" / "lumvale");
    EXPECT_EQ(lock.GetStatus(), Status::Unwritable);
    EXPECT_NE(lock.Problem().find((temp / "taken" / "lumvale").string()), std::string::npos) << lock.Problem();
}

// The hold belongs to the process: another one is refused while it lives, and a kill lets go.
TEST(DataFolderLockTest, SecondProcessIsRefusedUntilTheFirstIsKilled)
{
    testsupport::TempDir temp;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const DataFolderLock lock(temp.Path());
        const char claimed = lock.GetStatus() == Status::Claimed ? '1' : '0';
        (void)::write(ready[1], &claimed, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char claimed = 0;
    // Blocks until the child has tried its claim; without this the parent could claim first.
    ASSERT_EQ(::read(ready[0], &claimed, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(claimed, '1');

    {
        const DataFolderLock second(temp.Path());
        EXPECT_EQ(second.GetStatus(), Status::InUse);
        EXPECT_NE(second.Problem().find("already running"), std::string::npos) << second.Problem();
    }

    ::kill(holder, SIGKILL);
    // kill returns before the child is gone, so the parent reaps it before claiming again.
    int status = 0;
    ::waitpid(holder, &status, 0);
    const DataFolderLock after(temp.Path());
    EXPECT_EQ(after.GetStatus(), Status::Claimed);
    EXPECT_TRUE(after.Problem().empty());
}

} // namespace
