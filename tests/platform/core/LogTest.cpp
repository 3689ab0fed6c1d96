/*
 * Checks who receives log lines and how they split between the log file and stderr. A LogCapture
 * receives the lines while it lives, and captures nest: destroying the inner one hands later lines
 * back to the outer one.
 */
#include "platform/core/Log.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

TEST(LogTest, HandlerReceivesEveryLevelAndScopeRestoresThePreviousOne)
{
    testsupport::LogCapture outer;
    {
        testsupport::LogCapture inner;
        engine::Log::Info("a");
        engine::Log::Warning("b");
        engine::Log::Error("c");
        engine::Log::Exception(std::make_exception_ptr(std::runtime_error("boom")));
        // Stops the test here if a line is missing, since the checks below index the fourth entry.
        ASSERT_EQ(inner.Lines().size(), 4u);
        EXPECT_EQ(inner.Lines()[3].level, engine::LogLevel::Exception);
        EXPECT_EQ(inner.Lines()[3].text, "boom");
    }
    engine::Log::Error("after");
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0].text, "after");
}

TEST(LogTest, DebugLinesGoToTheFileButNotToTheConsole)
{
    testsupport::TempDir dir;
    const auto file = dir.Path() / "game.log";
    engine::Log::SetFile(file);
    testing::internal::CaptureStderr();
    engine::Log::Debug("step one");
    engine::Log::Info("started");
    const auto console = testing::internal::GetCapturedStderr();
    // Closed before the file is read back, so no line can still sit in a buffer.
    engine::Log::CloseFile();
    EXPECT_EQ(console, "[Info] started\n");
    std::ifstream in(file);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "[Debug] step one\n[Info] started\n");
}
