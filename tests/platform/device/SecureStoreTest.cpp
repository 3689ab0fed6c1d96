/*
 * Checks that a file-backed store of secrets survives being reopened, keeps its files at mode 0600
 * and leaves the secret out of the log. The tests work on a path in a temporary folder with the
 * umask cleared, then look at modes, file contents and captured log lines.
 */
#include "platform/device/SecureStore.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

using engine::LogLevel;
using engine::SecureStore;

constexpr const char* secret = "tok-3f9a61c2e8";

unsigned Mode(const std::filesystem::path& file)
{
    struct stat info { };
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    // Drops the file-type bits, so a regular file's 0100600 compares equal to 0600.
    return info.st_mode & 07777;
}

// Even with no umask protection the store's files are owner-only.
class SecureStoreTest : public testing::Test {
protected:
    // With a mask of 0 the modes seen are those the store asked for, not ones the environment
    // happened to narrow.
    void SetUp() override { previousMask_ = ::umask(0); }
    void TearDown() override { ::umask(previousMask_); }

private:
    mode_t previousMask_ = 0;
};

TEST_F(SecureStoreTest, SecretsPersistInAnOwnerOnlyFile)
{
    testsupport::TempDir temp;
    const auto file = temp / "secure.json";
    testsupport::LogCapture log;
    {
        SecureStore store(file);
        ASSERT_TRUE(store.Set("session_token", secret));
        ASSERT_TRUE(store.Set("other", "x"));
        ASSERT_TRUE(store.Delete("other"));
    }
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(Mode(temp / "secure.json.temp"), 0600u);

    // The first store has gone out of scope, so these answers come from the file.
    SecureStore store(file);
    EXPECT_EQ(store.Get("session_token"), secret);
    EXPECT_FALSE(store.Has("other"));
    EXPECT_EQ(store.Get("other"), std::nullopt);
    ASSERT_TRUE(store.DeleteAll());
    EXPECT_FALSE(SecureStore(file).Has("session_token"));
    EXPECT_FALSE(log.Contains(secret));
}

TEST_F(SecureStoreTest, FileOpenToOthersIsClosedUpBeforeUse)
{
    testsupport::TempDir temp;
    const auto file = temp.Write("secure.json", std::string(R"({"session_token":")") + secret + "\"}");
    std::filesystem::permissions(file, std::filesystem::perms(0644));

    testsupport::LogCapture log;
    SecureStore store(file);
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(store.Get("session_token"), secret);
    EXPECT_EQ(log.Count(LogLevel::Warning, file.string()), 1);
    ASSERT_TRUE(store.Set("session_token", "next"));
    EXPECT_EQ(Mode(file), 0600u);
}

TEST_F(SecureStoreTest, CorruptFileIsKeptAsideWithoutLoggingItsSecret)
{
    testsupport::TempDir temp;
    // The closing quote and brace are left out, which makes this invalid JSON that still contains
    // the secret.
    const std::string bytes = std::string(R"({"session_token":")") + secret;
    const auto file = temp.Write("secure.json", bytes);
    std::filesystem::permissions(file, std::filesystem::perms(0600));

    testsupport::LogCapture log;
    SecureStore store(file);
    EXPECT_FALSE(store.Has("session_token"));
    EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1);
    EXPECT_FALSE(log.Contains(secret));
    EXPECT_EQ(temp.Read("secure.json.corrupt"), bytes);
    // The copy set aside still holds the secret, so it has to be owner-only too.
    EXPECT_EQ(Mode(temp / "secure.json.corrupt"), 0600u);
}

} // namespace
