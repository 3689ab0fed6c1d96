/*
 * Tests a writer that saves files on its own thread while the test goes on. A gate stalls that
 * thread inside one file's bytes, which makes the queue behind it predictable. Results come back
 * in three ways: queued bytes can be read before they reach the disk, Flush waits and reports, and
 * Written completes on the loop. A test therefore has to run a frame after the writer is done
 * before it can see a pending result.
 */
#include "platform/device/FileWriter.h"

#include "support/LogCapture.h"
#include "support/LoopFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace {

using engine::AtomicFile;
using engine::FileWriter;

// Goes past the writer's queue to the stored file. The parser accepts whatever bytes it gets, so
// "missing" means that no file could be read, not that its contents were bad.
std::string OnDisk(const std::filesystem::path& file)
{
    return AtomicFile::Read<std::string>(
        file, "missing", [](std::string_view bytes) { return std::optional<std::string>(bytes); });
}

// Holds the writer inside the bytes of one file until Release, so a test can line writes up
// behind it.
class Gate {
public:
    // The returned function keeps a pointer to this gate, so the gate must outlive the write.
    // Waiting gives up the mutex, which lets WaitEntered and Release in meanwhile. The flags stay
    // set, so a Release that comes before the wait is not lost.
    FileWriter::Producer Producer(std::string bytes)
    {
        return [this, bytes] {
            std::unique_lock lock(mutex_);
            entered_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
            return bytes;
        };
    }
    void WaitEntered()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return entered_; });
    }
    void Release()
    {
        const std::scoped_lock lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool released_ = false;
};

class FileWriterTest : public testsupport::LoopFixture {
protected:
    ~FileWriterTest() override
    {
        // The observer is shared state that may refer to a test's locals, so it must not outlast
        // the test. The writer finishes first, so no write is under way when the observer goes.
        writer.Wait();
        AtomicFile::SetWriteObserver({});
    }

    // Declared before the writer so that it is destroyed after it: the folder is still there while
    // the writer shuts down.
    testsupport::TempDir temp;
    FileWriter writer;
};

TEST_F(FileWriterTest, WritesInOrderLatestBytesWinAndReadsSeeWhatWaits)
{
    std::mutex mutex;
    std::vector<std::string> order;
    AtomicFile::SetWriteObserver([&](const std::filesystem::path& target) {
        const std::scoped_lock lock(mutex);
        order.push_back(target.filename().string());
    });
    Gate gate;
    writer.Write(temp / "held", gate.Producer("held"));
    // Without this wait the writer might not have begun "held" yet, and the second "held" would
    // then replace the first instead of queueing behind it.
    gate.WaitEntered();
    writer.Write(temp / "a", std::string("a1"));
    writer.Write(temp / "b", std::string("b1"));
    writer.Write(temp / "a", std::string("a2"));
    // The file being written is read from its bytes too, never from the disk under the writer.
    writer.Write(temp / "held", std::string("held2"));

    EXPECT_EQ(writer.Queued(temp / "a"), "a2");
    EXPECT_EQ(writer.Queued(temp / "b"), "b1");
    EXPECT_EQ(writer.Queued(temp / "held"), "held2");
    EXPECT_EQ(writer.Queued(temp / "never"), std::nullopt);
    // Five writes make a backlog of four: "held" in progress, "a", "b" and "held" once more. "a2"
    // took the place of "a1" and added nothing.
    EXPECT_EQ(writer.Backlog(), 4U);
    EXPECT_EQ(OnDisk(temp / "a"), "missing");

    gate.Release();
    EXPECT_TRUE(writer.Flush());
    // "a" kept its place in the line with its newest bytes; "held" went again behind the others.
    EXPECT_EQ(order, (std::vector<std::string> { "held", "a", "b", "held" }));
    EXPECT_EQ(OnDisk(temp / "a"), "a2");
    EXPECT_EQ(OnDisk(temp / "b"), "b1");
    EXPECT_EQ(OnDisk(temp / "held"), "held2");
    EXPECT_FALSE(writer.IsQueued(temp / "a"));
    EXPECT_EQ(writer.Backlog(), 0U);
}

TEST_F(FileWriterTest, WrittenCompletesOnTheLoopOnceEarlierBytesAreOnDisk)
{
    Gate gate;
    writer.Write(temp / "purchase", gate.Producer("paid"));
    auto written = writer.Written();
    // Frames go on while the write waits.
    RunFrames(3);
    EXPECT_FALSE(written.IsCompleted());

    gate.Release();
    writer.Wait();
    EXPECT_FALSE(written.IsCompleted()) << "completes on the loop, not on the writer's thread";
    RunFrames(1);
    ASSERT_TRUE(written.IsCompleted());
    EXPECT_TRUE(written.Result());
    EXPECT_EQ(OnDisk(temp / "purchase"), "paid");

    // Nothing waiting: done at once.
    auto idle = writer.Written();
    ASSERT_TRUE(idle.IsCompleted());
    EXPECT_TRUE(idle.Result());
}

#ifdef LUMVALE_TEST_HOOKS
TEST_F(FileWriterTest, AFailedWriteKeepsTheStoredFileAndIsToldToItsWaiterAndTheFlush)
{
    testsupport::LogCapture log;
    ASSERT_TRUE(AtomicFile::Write(temp / "board", "old"));
    AtomicFile::ForgetFailures();
    AtomicFile::SetTestHooks({ .exitAfterStep = 0, .failWritesWith = ENOSPC, .failWritesFromStep = 0 });
    writer.Write(temp / "board", std::string("new"));
    auto written = writer.Written();
    // The hooks must stay set until the writer's thread is done; cleared any earlier, the write
    // could still succeed.
    writer.Wait();
    AtomicFile::SetTestHooks({});
    RunFrames(1);
    ASSERT_TRUE(written.IsCompleted());
    EXPECT_FALSE(written.Result());
    EXPECT_EQ(OnDisk(temp / "board"), "old");
    // Flush reports the failure even though the waiter has already heard of it, and by reporting
    // it uses it up.
    EXPECT_FALSE(writer.Flush());
    EXPECT_TRUE(writer.Flush()) << "each failure is told once";
    AtomicFile::ForgetFailures();
}
#endif

} // namespace
