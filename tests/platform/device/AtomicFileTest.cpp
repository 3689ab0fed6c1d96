#include "platform/device/AtomicFile.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

using engine::AtomicFile;
using engine::LogLevel;

// Reads a JSON object's "v" member, the way a save file's loader would.
std::string ReadValue(const std::filesystem::path& file)
{
    return AtomicFile::Read<std::string>(file, "default", [](std::string_view bytes) -> std::optional<std::string> {
        const auto json = nlohmann::json::parse(bytes, nullptr, false);
        if (!json.is_object() || !json.contains("v"))
            return std::nullopt;
        return json["v"].get<std::string>();
    });
}

class AtomicFileWriteTest : public testing::TestWithParam<AtomicFile::Replace> { };

TEST_P(AtomicFileWriteTest, ReplacesTheTargetAndCreatesItsFolder)
{
    testsupport::TempDir temp;
    testsupport::LogCapture log;
    const auto target = temp / "saves" / "game.json";
    const AtomicFile::WriteOptions options { .replace = GetParam(), .permissions = std::nullopt };

    ASSERT_TRUE(AtomicFile::Write(target, R"({"v":"first"})", options));
    ASSERT_TRUE(AtomicFile::Write(target, R"({"v":"second"})", options));

    EXPECT_EQ(temp.Read("saves/game.json"), R"({"v":"second"})");
    EXPECT_EQ(ReadValue(target), "second");
    if (GetParam() == AtomicFile::Replace::Move)
        EXPECT_FALSE(temp.Exists("saves/game.json.temp"));
    else
        EXPECT_EQ(temp.Read("saves/game.json.temp"), R"({"v":"second"})");
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(BothWays, AtomicFileWriteTest,
    testing::Values(AtomicFile::Replace::Copy, AtomicFile::Replace::Move),
    [](const auto& info) { return info.param == AtomicFile::Replace::Copy ? "Copy" : "Move"; });

TEST(AtomicFileTest, CrashAfterTheTempWriteLeavesTheOldTargetReadable)
{
    testsupport::TempDir temp;
    const auto target = temp / "game.json";
    ASSERT_TRUE(AtomicFile::Write(target, R"({"v":"old"})"));

    // The process died after the ".temp" sibling was written (fully or in part), before the target.
    for (const std::string tempBytes : { R"({"v":"new"})", R"({"v":"ne)" }) {
        SCOPED_TRACE(tempBytes);
        temp.Write("game.json.temp", tempBytes);
        testsupport::LogCapture log;
        EXPECT_EQ(ReadValue(target), "old");
        EXPECT_TRUE(log.Lines().empty());
    }

    // The next write goes through as usual.
    ASSERT_TRUE(AtomicFile::Write(target, R"({"v":"next"})"));
    EXPECT_EQ(ReadValue(target), "next");
}

TEST(AtomicFileTest, ReaderFallsBackToAnIntactTempWhenTheTargetIsBroken)
{
    struct Case {
        const char* name;
        void (*breakTarget)(const testsupport::TempDir&);
    };
    const Case cases[] = {
        { "copy cut short", [](const testsupport::TempDir& t) { t.Write("game.json", R"({"v":"ne)"); } },
        { "emptied", [](const testsupport::TempDir& t) { t.Write("game.json", ""); } },
        { "missing", [](const testsupport::TempDir& t) { std::filesystem::remove(t / "game.json"); } },
        { "unreadable",
            [](const testsupport::TempDir& t) {
                std::filesystem::remove(t / "game.json");
                std::filesystem::create_directory(t / "game.json");
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir temp;
        const auto target = temp / "game.json";
        ASSERT_TRUE(AtomicFile::Write(target, R"({"v":"new"})"));
        c.breakTarget(temp);

        testsupport::LogCapture log;
        EXPECT_EQ(ReadValue(target), "new");
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning, target.string()), 1);
    }
}

TEST(AtomicFileTest, UnparsableTargetIsKeptAsideAndNeverOverwritten)
{
    testsupport::TempDir temp;
    const auto target = temp / "game.json";
    temp.Write("game.json", "\x01garbage\xff");

    testsupport::LogCapture log;
    EXPECT_EQ(ReadValue(target), "default");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, target.string()), 1);
    EXPECT_EQ(temp.Read("game.json.corrupt"), "\x01garbage\xff");
    EXPECT_FALSE(temp.Exists("game.json"));

    // A later write and a second bad file leave the first kept bytes alone.
    ASSERT_TRUE(AtomicFile::Write(target, R"({"v":"fresh"})"));
    EXPECT_EQ(ReadValue(target), "fresh");
    std::filesystem::remove(temp / "game.json.temp");
    temp.Write("game.json", "[]");
    EXPECT_EQ(ReadValue(target), "default");
    EXPECT_EQ(temp.Read("game.json.corrupt"), "\x01garbage\xff");
    EXPECT_EQ(temp.Read("game.json.corrupt.1"), "[]");
}

// A file not written yet is a first start, so it is named without an error.
TEST(AtomicFileTest, MissingFileGivesTheDefaultWithOneInfoLineNamingIt)
{
    testsupport::TempDir temp;
    testsupport::LogCapture log;
    EXPECT_EQ(ReadValue(temp / "absent.json"), "default");
    EXPECT_EQ(AtomicFile::ReadText(temp / "absent.txt", "fallback"), "fallback");
    EXPECT_EQ(log.Count(LogLevel::Info, "absent.json is missing"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "absent.txt is missing"), 1);
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(AtomicFileTest, FailedWriteReportsAndLeavesTheTarget)
{
    testsupport::TempDir temp;
    const auto target = temp / "game.json";
    ASSERT_TRUE(AtomicFile::Write(target, R"({"v":"kept"})"));
    // A folder where the ".temp" file should go makes the first step fail.
    std::filesystem::remove(temp / "game.json.temp");
    std::filesystem::create_directory(temp / "game.json.temp");

    testsupport::LogCapture log;
    EXPECT_FALSE(AtomicFile::Write(target, R"({"v":"lost"})"));
    EXPECT_EQ(log.Count(LogLevel::Error, "game.json.temp"), 1);
    EXPECT_EQ(temp.Read("game.json"), R"({"v":"kept"})");

    // A file where the parent folder should be fails before anything is written.
    temp.Write("blocker", "x");
    EXPECT_FALSE(AtomicFile::Write(temp / "blocker" / "game.json", "{}"));
    EXPECT_EQ(log.Count(LogLevel::Error, "blocker"), 1);
}

} // namespace
