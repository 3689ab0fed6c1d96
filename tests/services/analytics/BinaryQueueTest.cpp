#include "services/analytics/BinaryQueue.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using orvani::BinaryQueue;

std::vector<std::uint8_t> Payload(std::size_t size, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i);
    return bytes;
}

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
    ASSERT_EQ(bytes.size(), 102440u);
    EXPECT_EQ(HeaderValue(bytes, 0), 102400);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(HeaderValue(bytes, i), 40);
    EXPECT_EQ(HeaderValue(bytes, 4), 0);

    const auto payload = Payload(10, 1);
    queue.Add(payload);
    const auto after = FileBytes(File());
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
    queue.Dequeue(3);
    const auto oldEnd = queue.LastElementEnd();
    queue.Add(Payload(5000, 20));
    EXPECT_TRUE(queue.Ringed());
    EXPECT_EQ(queue.LastElementEnd(), 40 + 5004);
    EXPECT_EQ(queue.LastUnringedElementEnd(), oldEnd);
    EXPECT_EQ(queue.BufferSize(), 102400);

    const auto records = ReadAll(queue);
    ASSERT_EQ(records.size(), 18u);
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i], Payload(5000, static_cast<std::uint8_t>(i + 3))) << i;

    queue.Dequeue(18);
    EXPECT_EQ(queue.ElementCount(), 0);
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
    queue.Dequeue(1);
    // used (51200) + need (25600) + wasted (25600 tail of exactly need is not wasted) < size: fits.
    queue.Add(Payload(25596, 3));
    EXPECT_EQ(queue.BufferSize(), 102400);
    EXPECT_EQ(queue.LastElementEnd(), 40 + 102400);
    // Now used + need = size: the record would meet the oldest one, so the area grows.
    queue.Add(Payload(25596, 4));
    EXPECT_EQ(queue.BufferSize(), 204800);
    EXPECT_NE(queue.LastElementEnd(), queue.FirstElementStart());
    EXPECT_EQ(ReadAll(queue).size(), 4u);
}

TEST_F(BinaryQueueTest, ARecordLargerThanTheAreaStillFits)
{
    BinaryQueue queue(false, File());
    queue.Initialize();
    queue.Add(Payload(10, 1));
    queue.Add(Payload(300000, 2));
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

TEST_F(BinaryQueueTest, AHeaderThatContradictsItselfIsRefused)
{
    {
        BinaryQueue queue(false, File());
        queue.Initialize();
    }
    std::fstream file(File(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(8);
    const char bad[8] = { 0x7f, 0x7f, 0x7f, 0x7f, 0, 0, 0, 0 };
    file.write(bad, 8);
    file.close();
    BinaryQueue queue(false, File());
    EXPECT_THROW(queue.Initialize(), std::runtime_error);
}

} // namespace
