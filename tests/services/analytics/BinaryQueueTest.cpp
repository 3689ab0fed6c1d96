/*
 * Exercises a persistent first-in, first-out queue of byte records kept in one file: a 40-byte
 * header of five 64-bit values, then a ring area that doubles when it runs out of room. Tests add
 * numbered payloads, remove from the front, and compare what ReadAll returns with what should be
 * left, often through a second queue object on the same file. Several tests edit or cut the file
 * directly and then check what Initialize or Dequeue makes of it. In every test Initialize comes
 * before records are added, read or removed.
 */
#include "services/analytics/BinaryQueue.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using orvani::BinaryQueue;

// Bytes count up from the seed and wrap at 256, so neighbouring records differ and a read that
// starts at a wrong offset does not match.
std::vector<std::uint8_t> Payload(std::size_t size, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i);
    return bytes;
}

// Copies each record out of the span it is handed, oldest first. The callback answers true each
// time so that the walk goes on to the last record.
std::vector<std::vector<std::uint8_t>> ReadAll(BinaryQueue& queue)
{
    std::vector<std::vector<std::uint8_t>> records;
    queue.ForEach([&](std::span<const std::uint8_t> bytes) {
        records.emplace_back(bytes.begin(), bytes.end());
        return true;
    });
    return records;
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Decodes one header value, stored as eight bytes with the lowest first. Index 3, for example,
// covers bytes 24 to 31.
std::int64_t HeaderValue(const std::vector<std::uint8_t>& bytes, int index)
{
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value |= static_cast<std::uint64_t>(bytes[static_cast<std::size_t>(index * 8 + i)]) << (8 * i);
    return static_cast<std::int64_t>(value);
}

class BinaryQueueTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir.Path() / "queue"; }

    testsupport::TempDir dir;
    testsupport::LogCapture log;
};

TEST_F(BinaryQueueTest, NewFileHasTheHeaderAndZeroedArea)
{
    BinaryQueue queue(false, File());
    EXPECT_FALSE(queue.Exists());
    queue.Initialize();
    const auto bytes = FileBytes(File());
    // 40 bytes of header plus an area of 102400. The three offsets are counted from the start of
    // the file, so an empty queue has all of them at 40.
    ASSERT_EQ(bytes.size(), 102440u);
    EXPECT_EQ(HeaderValue(bytes, 0), 102400);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(HeaderValue(bytes, i), 40);
    EXPECT_EQ(HeaderValue(bytes, 4), 0);

    const auto payload = Payload(10, 1);
    queue.Add(payload);
    const auto after = FileBytes(File());
    // A record is a four-byte length followed by its bytes: the length sits at 40 to 43, the ten
    // payload bytes at 44 to 53, and the next record would start at 54.
    EXPECT_EQ(after[40], 10);
    EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + 44, after.begin() + 54), payload);
    EXPECT_EQ(queue.LastElementEnd(), 54);
    EXPECT_EQ(queue.LastUnringedElementEnd(), 54);
    EXPECT_EQ(HeaderValue(after, 3), 54);
    EXPECT_EQ(HeaderValue(after, 4), 1);
}

TEST_F(BinaryQueueTest, WrapsToTheStartWhenTheTailIsTooShortAndKeepsOrder)
{
    BinaryQueue queue(false, File());
    queue.Initialize();
    // 20 records of 5000 bytes leave a tail of 102440 - 40 - 20 * 5004 = 2320 bytes.
    for (std::uint8_t i = 0; i < 20; ++i)
        queue.Add(Payload(5000, i));
    // Removing three records frees 3 * 5004 = 15012 bytes at the front. The next record does not
    // fit in the tail of 2320 bytes, so it goes to offset 40 and ends at 5044.
    queue.Dequeue(3);
    const auto oldEnd = queue.LastElementEnd();
    queue.Add(Payload(5000, 20));
    EXPECT_TRUE(queue.Ringed());
    EXPECT_EQ(queue.LastElementEnd(), 40 + 5004);
    // The end of the unwrapped run stays at 40 + 20 * 5004 = 100120. A reader needs it to know
    // where to leave the tail and go on from the start of the area.
    EXPECT_EQ(queue.LastUnringedElementEnd(), oldEnd);
    EXPECT_EQ(queue.BufferSize(), 102400);

    const auto records = ReadAll(queue);
    ASSERT_EQ(records.size(), 18u);
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i], Payload(5000, static_cast<std::uint8_t>(i + 3))) << i;

    queue.Dequeue(18);
    EXPECT_EQ(queue.ElementCount(), 0);
    // Equal start and end offsets mark an empty queue, and emptying it also ends the wrapped
    // state.
    EXPECT_EQ(queue.FirstElementStart(), queue.LastElementEnd());
    EXPECT_EQ(queue.LastUnringedElementEnd(), queue.LastElementEnd());
    EXPECT_FALSE(queue.Ringed());
}

TEST_F(BinaryQueueTest, FillingPastCapacityDoublesAndMovesTheWrappedRecords)
{
    BinaryQueue queue(false, File());
    queue.Initialize();
    for (std::uint8_t i = 0; i < 20; ++i)
        queue.Add(Payload(5000, i));
    // This frees 10008 bytes. Record 20 wraps and takes 5004 of them; record 21 would use up the
    // other 5004 exactly and bring the end onto the start, which would read as empty.
    queue.Dequeue(2);
    // Ringed, then the gap before the oldest record runs out: the area doubles instead.
    queue.Add(Payload(5000, 20));
    ASSERT_TRUE(queue.Ringed());
    queue.Add(Payload(5000, 21));
    EXPECT_EQ(queue.BufferSize(), 204800);
    EXPECT_FALSE(queue.Ringed());
    EXPECT_EQ(std::filesystem::file_size(File()), 40u + 204800u);
    for (std::uint8_t i = 22; i < 60; ++i)
        queue.Add(Payload(5000, i));
    // The 58 live records need 58 * 5004 = 290232 bytes, more than 204800, so a second doubling is
    // due.
    EXPECT_GE(queue.BufferSize(), 409600);

    const auto records = ReadAll(queue);
    ASSERT_EQ(records.size(), 58u);
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i], Payload(5000, static_cast<std::uint8_t>(i + 2))) << i;

    // The state is all in the file: a new queue object reads the same records.
    BinaryQueue reopened(false, File());
    reopened.Initialize();
    EXPECT_EQ(ReadAll(reopened), records);
}

TEST_F(BinaryQueueTest, ExactlyUsingUpTheGapExpandsSoTheRingNeverLooksEmpty)
{
    BinaryQueue queue(false, File());
    queue.Initialize();
    // Four records of 25596 + 4 bytes fill the area to the byte.
    for (std::uint8_t i = 0; i < 3; ++i)
        queue.Add(Payload(25596, i));
    // Records 1 and 2 stay, 51200 bytes in all, with 25600 free at the front and 25600 at the
    // tail.
    queue.Dequeue(1);
    // used (51200) + need (25600) + wasted (25600 tail of exactly need is not wasted) < size: fits.
    queue.Add(Payload(25596, 3));
    EXPECT_EQ(queue.BufferSize(), 102400);
    EXPECT_EQ(queue.LastElementEnd(), 40 + 102400);
    // Now used + need = size: the record would meet the oldest one, so the area grows.
    queue.Add(Payload(25596, 4));
    EXPECT_EQ(queue.BufferSize(), 204800);
    EXPECT_NE(queue.LastElementEnd(), queue.FirstElementStart());
    // Records 1 to 4 all survive the move into the larger area.
    EXPECT_EQ(ReadAll(queue).size(), 4u);
}

TEST_F(BinaryQueueTest, ARecordLargerThanTheAreaStillFits)
{
    BinaryQueue queue(false, File());
    queue.Initialize();
    queue.Add(Payload(10, 1));
    queue.Add(Payload(300000, 2));
    // The two records need 14 + 300004 = 300018 bytes. One doubling gives 204800, which is too
    // small, so a single Add has to double twice.
    EXPECT_GE(queue.BufferSize(), 409600);
    const auto records = ReadAll(queue);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1], Payload(300000, 2));
}

TEST_F(BinaryQueueTest, DequeueRefusesBadCountsAndZeroOnlyRewritesTheHeader)
{
    BinaryQueue queue(false, File());
    queue.Initialize();
    queue.Add(Payload(4, 1));
    // Asking for more records than there are and asking for a negative number raise different
    // exceptions, and both leave the count alone. Zero is a valid request.
    EXPECT_THROW(queue.Dequeue(2), std::out_of_range);
    EXPECT_THROW(queue.Dequeue(-1), std::invalid_argument);
    EXPECT_EQ(queue.ElementCount(), 1);
    queue.Dequeue(0);
    EXPECT_EQ(queue.ElementCount(), 1);
    EXPECT_NE(queue.DequeueDebugData().find("dequeueCount: 0"), std::string::npos);
    EXPECT_NE(queue.InitialDebugData().find("bufferSize: 102400 firstElementStart: 40"), std::string::npos);
}

TEST_F(BinaryQueueTest, ReopenAfterACrashMidWriteKeepsEveryWholeRecord)
{
    {
        BinaryQueue queue(false, File());
        queue.Initialize();
        for (std::uint8_t i = 0; i < 5; ++i)
            queue.Add(Payload(100, i));
    }
    // The process died while the last record's bytes were being written: the file ends inside it.
    std::filesystem::resize_file(File(), 40 + 4 * 104 + 50);

    // The file now ends 50 bytes into the fifth 104-byte record. Initialize keeps the four whole
    // ones, logs one warning and brings the file back to its full size.
    BinaryQueue queue(false, File());
    queue.Initialize();
    const auto records = ReadAll(queue);
    ASSERT_EQ(records.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(records[i], Payload(100, static_cast<std::uint8_t>(i)));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "damaged record"), 1);
    // The file is whole again and takes new records behind the kept ones.
    EXPECT_EQ(std::filesystem::file_size(File()), 102440u);
    queue.Add(Payload(100, 9));
    BinaryQueue reopened(false, File());
    reopened.Initialize();
    const auto again = ReadAll(reopened);
    ASSERT_EQ(again.size(), 5u);
    EXPECT_EQ(again.back(), Payload(100, 9));
}

TEST_F(BinaryQueueTest, RecordsSurviveAKillAsSoonAsAddReturns)
{
    {
        BinaryQueue queue(true, File());
        queue.Initialize();
        queue.Add(Payload(100, 1));
    }
    // The disk flush runs behind the writes; a kill in the middle of it loses no record.
    const pid_t pid = ::fork();
    // The child leaves through _exit, so no destructor runs: its queue is not closed in an orderly
    // way, and its copy of the fixture does not remove the directory the parent still uses.
    if (pid == 0) {
        BinaryQueue queue(true, File());
        queue.Initialize();
        for (std::uint8_t i = 2; i <= 40; ++i)
            queue.Add(Payload(3000, i));
        ::_exit(0);
    }
    int status = 0;
    // The parent waits for the child before it opens the file, so two processes never write to it
    // at once. An exit status of 0 shows that the child got through all its Add calls.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    BinaryQueue queue(true, File());
    queue.Initialize();
    const auto records = ReadAll(queue);
    ASSERT_EQ(records.size(), 40u);
    EXPECT_EQ(records.front(), Payload(100, 1));
    // Record 1 came from the parent and sits at index 0, so the child's record i is at index i -
    // 1.
    for (std::uint8_t i = 2; i <= 40; ++i)
        EXPECT_EQ(records[i - 1], Payload(3000, i));
    queue.Dequeue(40);
    EXPECT_EQ(queue.ElementCount(), 0);
}

TEST_F(BinaryQueueTest, AHeaderThatContradictsItselfIsRefused)
{
    {
        BinaryQueue queue(false, File());
        queue.Initialize();
    }
    std::fstream file(File(), std::ios::in | std::ios::out | std::ios::binary);
    // Byte 8 is the second header value, the start of the oldest record. The four 0x7f bytes make
    // it 2139062143, far beyond a file of 102440 bytes.
    file.seekp(8);
    const char bad[8] = { 0x7f, 0x7f, 0x7f, 0x7f, 0, 0, 0, 0 };
    file.write(bad, 8);
    // Closing the stream writes the buffered bytes out before the queue reads the header.
    file.close();
    BinaryQueue queue(false, File());
    EXPECT_THROW(queue.Initialize(), std::runtime_error);
}

} // namespace

TEST_F(BinaryQueueTest, AHeaderClaimingAnOversizedAreaIsRefusedBeforeTheFileGrows)
{
    struct Case {
        const char* name;
        std::int64_t size;
        std::int64_t count;
    };
    // In the last case the size is valid but the count is not: every record takes at least its
    // four length bytes, so 102400 bytes can hold no more than 25600 records.
    const Case cases[] = {
        { "bytes of garbage", 0x7f7f7f7f7f7f7f7f, 0 },
        { "tens of gigabytes", BinaryQueue::InitialBufferSize << 19, 0 },
        { "one doubling past the ceiling", BinaryQueue::MaxBufferSize * 2, 0 },
        { "not a doubling", BinaryQueue::InitialBufferSize + 1, 0 },
        { "more records than fit", BinaryQueue::InitialBufferSize, BinaryQueue::InitialBufferSize },
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> header(100, 0);
        // The three offsets of 40 are right for an empty queue, which leaves the size or the count
        // as the only reason to refuse the header.
        const std::int64_t values[] = { c.size, 40, 40, 40, c.count };
        // Writes the values lowest byte first, the reverse of HeaderValue.
        for (int v = 0; v < 5; ++v)
            for (int i = 0; i < 8; ++i)
                header[static_cast<std::size_t>(v * 8 + i)]
                    = static_cast<std::uint8_t>(static_cast<std::uint64_t>(values[v]) >> (8 * i));
        // The temporary stream closes at the end of this statement, so the header is on file
        // before the queue opens it.
        std::ofstream(File(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
        BinaryQueue queue(false, File());
        EXPECT_THROW(queue.Initialize(), std::runtime_error) << c.name;
        // An unchanged length of 100 bytes shows that the check comes before the file is extended
        // to the claimed size.
        EXPECT_EQ(std::filesystem::file_size(File()), 100u) << c.name;
    }
}

TEST_F(BinaryQueueTest, AFullQueueAtItsCeilingDropsTheRecordAndKeepsTheRest)
{
    BinaryQueue queue(false, File());
    queue.Initialize();
    // Longer than the largest area: refused at once, the file does not grow.
    EXPECT_FALSE(queue.Add(Payload(static_cast<std::size_t>(BinaryQueue::MaxBufferSize), 1)));
    // The payload alone is as large as the largest area, and its four length bytes take it over.
    EXPECT_EQ(std::filesystem::file_size(File()), 102440u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "dropped"), 1);

    std::vector<std::vector<std::uint8_t>> kept;
    // The loop ends only when Add returns false, so it relies on the ceiling. The refused payload
    // is not put in kept, which therefore lists exactly what the file should hold.
    for (std::uint8_t i = 0;; ++i) {
        auto payload = Payload(1 << 20, i);
        if (!queue.Add(payload))
            break;
        kept.push_back(std::move(payload));
    }
    EXPECT_EQ(queue.BufferSize(), BinaryQueue::MaxBufferSize);
    EXPECT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(File())), BinaryQueue::MaxBufferSize + 40);
    // One drop is the oversized record above, the other is the record that ended the loop.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "dropped"), 2);
    EXPECT_EQ(ReadAll(queue), kept);

    // Once the oldest records are gone the ring takes new ones again, in front of them.
    queue.Dequeue(10);
    kept.erase(kept.begin(), kept.begin() + 10);
    kept.push_back(Payload(1 << 20, 200));
    ASSERT_TRUE(queue.Add(kept.back()));
    EXPECT_TRUE(queue.Ringed());
    BinaryQueue reopened(false, File());
    reopened.Initialize();
    EXPECT_EQ(ReadAll(reopened), kept);
}

TEST_F(BinaryQueueTest, ARecordLengthRunningPastTheRecordsFailsTheDequeueAndChangesNothing)
{
    {
        BinaryQueue queue(false, File());
        queue.Initialize();
        for (std::uint8_t i = 0; i < 3; ++i)
            queue.Add(Payload(100, i));
    }
    // The second record's length now points past the newest record, into the free area.
    std::fstream file(File(), std::ios::in | std::ios::out | std::ios::binary);
    // The second record starts at 40 + 104 = 144. Its new length is 0x1000 = 4096, so it would end
    // at 4244, while the newest record ends at 352.
    file.seekp(40 + 104);
    const char length[4] = { 0, 0x10, 0, 0 };
    file.write(length, 4);
    file.close();

    BinaryQueue queue(false, File());
    queue.Initialize();
    // The first record is sound and the failure shows only at the second. The start still being 40
    // and not 144 proves that no half-finished removal was kept.
    EXPECT_THROW(queue.Dequeue(2), std::runtime_error);
    EXPECT_EQ(queue.ElementCount(), 3);
    EXPECT_EQ(queue.FirstElementStart(), 40);
    EXPECT_EQ(queue.LastElementEnd(), 40 + 3 * 104);
}

// Random fills, wraps, removals, oversized records and reopenings against a plain in-memory queue:
// the records always read back in order and the file stays a small multiple of the bytes it holds.
TEST_F(BinaryQueueTest, RandomUseKeepsTheRecordsAndTheFileSmall)
{
    // A fixed seed makes every run take the same steps, so the step number printed by a failure
    // can be reproduced.
    std::mt19937 random(20261226);
    std::deque<std::vector<std::uint8_t>> expected;
    auto queue = std::make_unique<BinaryQueue>(false, File());
    queue->Initialize();
    std::int64_t peakLive = 0;
    std::int64_t live = 0;
    std::uint8_t seed = 0;
    for (int step = 0; step < 4000; ++step) {
        const auto op = random() % 100;
        // Of 100 steps about 60 add, 30 remove and 10 reopen the file.
        if (op < 60) {
            const auto kind = random() % 100;
            // About 80% of the payloads are under 400 bytes and may be empty, 17% are under 30000,
            // and 3% lie between 100000 and 299999, near or above the initial area.
            const std::size_t size = kind < 80 ? random() % 400
                : kind < 97                    ? random() % 30000
                                               : 100000 + random() % 200000;
            const auto payload = Payload(size, ++seed);
            ASSERT_TRUE(queue->Add(payload)) << step;
            expected.push_back(payload);
            live += static_cast<std::int64_t>(size) + 4;
        } else if (op < 90) {
            // The + 1 lets the count reach the full size, so the queue is sometimes emptied
            // completely.
            const auto count = expected.empty() ? 0 : random() % (expected.size() + 1);
            queue->Dequeue(static_cast<std::int64_t>(count));
            for (std::size_t i = 0; i < count; ++i) {
                live -= static_cast<std::int64_t>(expected.front().size()) + 4;
                expected.pop_front();
            }
        } else {
            queue = std::make_unique<BinaryQueue>(false, File());
            queue->Initialize();
            const auto records = ReadAll(*queue);
            // The sizes are compared first because std::equal takes its length from the first
            // range alone and would read past a shorter second one.
            ASSERT_EQ(records.size(), expected.size()) << step;
            ASSERT_TRUE(std::equal(records.begin(), records.end(), expected.begin())) << step;
        }
        peakLive = std::max(peakLive, live);
        ASSERT_EQ(queue->ElementCount(), static_cast<std::int64_t>(expected.size())) << step;
        // The limit uses the peak, since an area that has grown may stay large after its records
        // leave. A peak of 60000 bytes allows 240000, so 204800 passes and 409600 does not.
        ASSERT_LE(queue->BufferSize(), std::max<std::int64_t>(BinaryQueue::InitialBufferSize, 4 * peakLive)) << step;
        ASSERT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(File())), queue->TotalFileSize()) << step;
    }
    const auto records = ReadAll(*queue);
    ASSERT_EQ(records.size(), expected.size());
    EXPECT_TRUE(std::equal(records.begin(), records.end(), expected.begin()));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "damaged record"), 0);
}
