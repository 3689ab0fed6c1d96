/*
 * Checks that a JSON lines log stays bounded over several launches by writing far more than one
 * small file's worth and looking at what remains on disk.
 */
#include "platform/vendors/JsonLinesRecorder.h"

#include "platform/device/Paths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using engine::JsonLinesRecorder;

// Launch after launch appends; the records stay within two capped files, the newest lines kept.
TEST(JsonLinesRecorderTest, AFullFileIsMovedAsideAndStartedOver)
{
    testsupport::TempDir temp;
    engine::Paths::ScopedDataDir dataDir(temp.Path());
    // Ten records of 100 KiB make about 1,000 KiB a launch and 3,000 KiB in all, enough to force
    // the move to sdk.jsonl.1, whose size is read below.
    const std::string filler(100 * 1024, 'x');
    for (int launch = 0; launch < 3; ++launch) {
        JsonLinesRecorder recorder("sdk.jsonl");
        for (int i = 0; i < 10; ++i)
            recorder.Append({ { "launch", launch }, { "i", i }, { "filler", filler } });
        const auto lines = recorder.ReadAll();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back()["launch"], launch);
        EXPECT_EQ(lines.back()["i"], 9);
    }
    EXPECT_LE(std::filesystem::file_size(temp / "sdk.jsonl"), JsonLinesRecorder::MaxBytes);
    EXPECT_LE(std::filesystem::file_size(temp / "sdk.jsonl.1"), JsonLinesRecorder::MaxBytes);
    EXPECT_FALSE(temp.Exists("sdk.jsonl.2"));
}

} // namespace
