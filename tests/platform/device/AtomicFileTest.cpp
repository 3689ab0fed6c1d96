#include "platform/device/AtomicFile.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <sys/stat.h>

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
    EXPECT_FALSE(temp.Exists("saves/game.json.next"));
    EXPECT_FALSE(temp.Exists("saves/game.json.temp.next"));
    EXPECT_TRUE(log.Lines().empty());
}

// The bytes a file already holds are not written again; anything that differs, the copy beside it
// included, is.
TEST_P(AtomicFileWriteTest, WritesOnlyBytesTheFilesDoNotHoldAlready)
{
    const auto mode = GetParam();
    const AtomicFile::WriteOptions options { .replace = mode, .permissions = std::nullopt };
    const auto inode = [](const std::filesystem::path& file) {
        struct stat info { };
        return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
    };
    struct Case {
        const char* name;
        // Changes the stored files before the same bytes are written again.
        void (*tamper)(testsupport::TempDir&);
        bool written;
    };
    const Case cases[] = {
        { "untouched", [](testsupport::TempDir&) {}, false },
        { "target differs", [](testsupport::TempDir& temp) { temp.Write("game.json", R"({"v":"other"})"); }, true },
        { "target lost", [](testsupport::TempDir& temp) { std::filesystem::remove(temp / "game.json"); }, true },
        { "copy beside it differs", [](testsupport::TempDir& temp) { temp.Write("game.json.temp", "{}"); }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir temp;
        const auto target = temp / "game.json";
        ASSERT_TRUE(AtomicFile::Write(target, R"({"v":"same"})", options));
        c.tamper(temp);
        const auto before = inode(target);
        ASSERT_TRUE(AtomicFile::Write(target, R"({"v":"same"})", options));
        EXPECT_EQ(inode(target) != before, c.written);
        EXPECT_EQ(temp.Read("game.json"), R"({"v":"same"})");
        if (mode == AtomicFile::Replace::Copy)
            EXPECT_EQ(temp.Read("game.json.temp"), R"({"v":"same"})");
        else
            EXPECT_FALSE(temp.Exists("game.json.temp"));
    }
}

#ifdef LUMVALE_TEST_HOOKS
// A full disk fails every write: the caller hears of it, both copies stay whole, one error line
// tells of the run of failures, and the first save once space is back goes through.
TEST_P(AtomicFileWriteTest, FullDiskFailsTheWriteAndKeepsBothCopies)
{
    testsupport::TempDir temp;
    const auto target = temp / "game.json";
    const AtomicFile::WriteOptions options { .replace = GetParam(), .permissions = std::nullopt };
    ASSERT_TRUE(AtomicFile::Write(target, R"({"v":"kept"})", options));
    const auto tempBefore = temp.Read("game.json.temp");

    testsupport::LogCapture log;
    for (const int error : { ENOSPC, EIO }) {
        AtomicFile::SetTestHooks({ .exitAfterStep = 0, .failWritesWith = error });
        for (int save = 0; save < 3; ++save)
            EXPECT_FALSE(AtomicFile::Write(target, R"({"v":"lost"})", options));
        AtomicFile::SetTestHooks({});
        EXPECT_EQ(temp.Read("game.json"), R"({"v":"kept"})");
        EXPECT_EQ(temp.Read("game.json.temp"), tempBefore);
        EXPECT_FALSE(temp.Exists("game.json.next"));
        EXPECT_FALSE(temp.Exists("game.json.temp.next"));
    }
    EXPECT_EQ(log.Count(LogLevel::Error, target.string()), 1);

    ASSERT_TRUE(AtomicFile::Write(target, R"({"v":"after"})", options));
    EXPECT_EQ(ReadValue(target), "after");
    EXPECT_EQ(log.Count(LogLevel::Info, "written again"), 1);
}

// The disk fills at some step of a save: a failed save leaves its bytes nowhere, a save that went
// through is whole in both copies.
TEST_P(AtomicFileWriteTest, DiskFillingDuringTheSaveLeavesItsBytesNowhere)
{
    const AtomicFile::WriteOptions options { .replace = GetParam(), .permissions = std::nullopt };
    const testsupport::LogCapture quiet;
    for (long step = 0;; ++step) {
        SCOPED_TRACE(step);
        testsupport::TempDir temp;
        const auto target = temp / "game.json";
        ASSERT_TRUE(AtomicFile::Write(target, R"({"v":"kept"})", options));
        const auto tempBefore = temp.Read("game.json.temp");
        AtomicFile::SetTestHooks({ .exitAfterStep = 0, .failWritesWith = ENOSPC, .failWritesFromStep = step });
        const bool written = AtomicFile::Write(target, R"({"v":"new"})", options);
        AtomicFile::SetTestHooks({});
        const std::string expected = written ? R"({"v":"new"})" : R"({"v":"kept"})";
        EXPECT_EQ(temp.Read("game.json"), expected);
        EXPECT_EQ(temp.Read("game.json.temp"), written && tempBefore ? std::optional(expected) : tempBefore);
        EXPECT_FALSE(temp.Exists("game.json.next"));
        EXPECT_FALSE(temp.Exists("game.json.temp.next"));
        if (written)
            break;
    }
}
#endif

// A write killed before its renames leaves siblings behind; the next read removes them.
TEST(AtomicFileTest, ReadRemovesSiblingsOfAKilledWrite)
{
    testsupport::TempDir temp;
    const auto target = temp / "game.json";
    ASSERT_TRUE(AtomicFile::Write(target, R"({"v":"kept"})"));
    temp.Write("game.json.next", R"({"v":"ne)");
    temp.Write("game.json.temp.next", R"({"v":"new"})");
    EXPECT_EQ(ReadValue(target), "kept");
    EXPECT_FALSE(temp.Exists("game.json.next"));
    EXPECT_FALSE(temp.Exists("game.json.temp.next"));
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

TEST(AtomicFileTest, ReaderFallsBackToAnIntactTempAndRestoresTheTarget)
{
    struct Case {
        const char* name;
        void (*breakTarget)(const testsupport::TempDir&);
        bool restorable;
        bool keptAside;
    };
    const Case cases[] = {
        { "cut short", [](const testsupport::TempDir& t) { t.Write("game.json", R"({"v":"ne)"); }, true, true },
        { "emptied", [](const testsupport::TempDir& t) { t.Write("game.json", ""); }, true, false },
        { "missing", [](const testsupport::TempDir& t) { std::filesystem::remove(t / "game.json"); }, true, false },
        { "unreadable",
            [](const testsupport::TempDir& t) {
                std::filesystem::remove(t / "game.json");
                std::filesystem::create_directory(t / "game.json");
            },
            false, false },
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
        if (c.restorable) {
            EXPECT_EQ(temp.Read("game.json"), R"({"v":"new"})");
        }
        EXPECT_EQ(temp.Read("game.json.temp"), R"({"v":"new"})");
        EXPECT_EQ(temp.Exists("game.json.corrupt"), c.keptAside);
    }
}

// The restored target stands on its own: a write killed while the ".temp" is half written (the
// second failure in a row) still finds the recovered value.
TEST(AtomicFileTest, RestoredTargetOutlivesATornTempOfTheNextWrite)
{
    testsupport::TempDir temp;
    const auto target = temp / "game.json";
    ASSERT_TRUE(AtomicFile::Write(target, R"({"v":"last"})"));
    temp.Write("game.json", "");
    EXPECT_EQ(ReadValue(target), "last");

    temp.Write("game.json.temp", R"({"v":"ne)");
    testsupport::LogCapture log;
    EXPECT_EQ(ReadValue(target), "last");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AtomicFileTest, OnlyTheNewestBadBytesOfAFileAreKeptAside)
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

    // A later write leaves the kept bytes alone; a second bad file takes their place, once.
    ASSERT_TRUE(AtomicFile::Write(target, R"({"v":"fresh"})"));
    EXPECT_EQ(ReadValue(target), "fresh");
    EXPECT_EQ(temp.Read("game.json.corrupt"), "\x01garbage\xff");
    std::filesystem::remove(temp / "game.json.temp");
    for (int i = 0; i < 3; ++i) {
        temp.Write("game.json", "[]");
        EXPECT_EQ(ReadValue(target), "default");
    }
    EXPECT_EQ(temp.Read("game.json.corrupt"), "[]");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 1);

    // An empty file holds nothing to keep.
    temp.Write("game.json", "");
    EXPECT_EQ(ReadValue(target), "default");
    EXPECT_EQ(temp.Read("game.json.corrupt"), "[]");
}

TEST(AtomicFileTest, MissingFileIsAnInfoLineAndTheDefault)
{
    testsupport::TempDir temp;
    testsupport::LogCapture log;
    EXPECT_EQ(ReadValue(temp / "absent.json"), "default");
    EXPECT_EQ(
        AtomicFile::Load(temp / "absent.json", [](std::string_view) { return true; }), AtomicFile::ReadResult::Missing);
    // A ".temp" with no target is a first write that never finished.
    temp.Write("first.json.temp", R"({"v":)");
    EXPECT_EQ(
        AtomicFile::Load(temp / "first.json", [](std::string_view) { return false; }), AtomicFile::ReadResult::Missing);
    EXPECT_EQ(log.Count(LogLevel::Info, "absent.json is missing"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(AtomicFileTest, FailedWriteReportsAndLeavesTheTarget)
{
    testsupport::TempDir temp;
    const auto target = temp / "game.json";
    ASSERT_TRUE(AtomicFile::Write(target, R"({"v":"kept"})"));
    // A folder where the fresh copy of the target should go makes its step fail.
    std::filesystem::create_directory(temp / "game.json.next");

    testsupport::LogCapture log;
    EXPECT_FALSE(AtomicFile::Write(target, R"({"v":"lost"})"));
    EXPECT_EQ(log.Count(LogLevel::Error, "game.json"), 1);
    EXPECT_EQ(temp.Read("game.json"), R"({"v":"kept"})");

    // A file where the parent folder should be fails before anything is written.
    temp.Write("blocker", "x");
    EXPECT_FALSE(AtomicFile::Write(temp / "blocker" / "game.json", "{}"));
    EXPECT_EQ(log.Count(LogLevel::Error, "blocker"), 1);
}

} // namespace
