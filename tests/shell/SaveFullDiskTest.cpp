// A full disk while the game saves: every save fails with an error line, nothing stored is lost or
// cut short, and the first save once space is back goes through.
#include "platform/device/AtomicFile.h"
#include "platform/device/FileWriter.h"
#include "services/cloudsave/CloudSave.h"
#include "services/storage/PreferencesEx.h"
#include "shell/MergeSave.h"
#include "support/ProcessFixture.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using lumvale::MergeSave;
using orvani::CloudSave;

class SaveFullDiskTest : public testsupport::ProcessFixture {
protected:
    SaveFullDiskTest() { MergeSave::SetCloudKeyStore(&cloudSave); }
    ~SaveFullDiskTest() override
    {
#ifdef LUMVALE_TEST_HOOKS
        engine::AtomicFile::SetTestHooks({});
#endif
        MergeSave::SetCloudKeyStore(nullptr);
    }

    // What a restart reads: a fresh module and fresh preferences over the same folder.
    static int CloudValue(const std::string& key)
    {
        CloudSave restarted;
        return restarted.Load<int>(key, -1);
    }

    CloudSave cloudSave;
};

TEST_F(SaveFullDiskTest, SavesFailAndKeepEveryStoredValueUntilSpaceReturns)
{
#ifndef LUMVALE_TEST_HOOKS
    GTEST_SKIP() << "the file writer's test hooks are not built";
#else
    MergeSave::CloudSave("board", 1);
    MergeSave::LocalSave("settings", 1);
    orvani::PreferencesEx::Store().SetInt("volume", 1);
    ASSERT_TRUE(orvani::PreferencesEx::Store().Save());

    for (const int error : { ENOSPC, EIO }) {
        SCOPED_TRACE(error);
        engine::AtomicFile::SetTestHooks({ .exitAfterStep = 0, .failWritesWith = error });
        for (int save = 0; save < 5; ++save) {
            MergeSave::CloudSave("board", 2);
            MergeSave::LocalSave("settings", 2);
            orvani::PreferencesEx::Store().SetInt("volume", 2);
            EXPECT_FALSE(orvani::PreferencesEx::Store().Save());
        }
        // The cloud key's writes failed in the key writer.
        EXPECT_FALSE(engine::FileWriter::Shared().Flush());
        engine::AtomicFile::SetTestHooks({});
        EXPECT_EQ(CloudValue("board"), 1);
        EXPECT_EQ(MergeSave::LocalLoad<int>("settings", -1), 1);
        EXPECT_EQ(engine::Preferences(engine::Preferences::DefaultFile()).GetInt("volume", -1), 1);
    }
    // One line for each key's run of failures, not one for every save; the cloud key's comes from
    // the writer's file.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "board.json"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Local key \"settings\" not saved"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "preferences.json"), 1);

    MergeSave::CloudSave("board", 3);
    MergeSave::LocalSave("settings", 3);
    ASSERT_TRUE(orvani::PreferencesEx::Store().Save());
    EXPECT_EQ(CloudValue("board"), 3);
    EXPECT_EQ(cloudSave.StateOf("board"), CloudSave::KeyState::Dirty);
    EXPECT_EQ(MergeSave::LocalLoad<int>("settings", -1), 3);
    EXPECT_EQ(engine::Preferences(engine::Preferences::DefaultFile()).GetInt("volume", -1), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "is saved again"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "board.json is written again"), 1);
#endif
}

} // namespace
