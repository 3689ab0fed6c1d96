// Saves that fail during play (a full disk): the player is told once for the run, through the
// system's message popup.
#include "ComposedGameFixture.h"

#include "platform/device/AtomicFile.h"
#include "platform/vendors/AndroidDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace {

using lumvale::LumvaleApplication;

class SaveFailureIntegrationTest : public gametest::ComposedGameFixture {
protected:
    ~SaveFailureIntegrationTest() override { engine::AtomicFile::SetTestHooks({}); }

    static long MessagesShown()
    {
        const auto& dialogs = engine::AndroidDevice::Instance().shownDialogs;
        return std::count_if(dialogs.begin(), dialogs.end(), [](const auto& dialog) {
            return dialog.title == LumvaleApplication::SavingFailedTitle
                && dialog.message == LumvaleApplication::SavingFailedMessage;
        });
    }
};

TEST_F(SaveFailureIntegrationTest, FailingSavesShowOneMessageForEachRun)
{
#ifndef LUMVALE_TEST_HOOKS
    GTEST_SKIP() << "the file writer's test hooks are not built";
#else
    auto& game = LoadGame();
    RunFrames(2);
    ASSERT_EQ(MessagesShown(), 0);

    // A setting the file has never held each time: a value it already holds needs no write.
    auto& settings = game.GetSettings();
    int changes = 0;
    const auto changeAndSave = [&settings, &changes] {
        settings.SetLanguage("language " + std::to_string(++changes));
        return settings.Save();
    };
    engine::AtomicFile::SetTestHooks({ .exitAfterStep = 0, .failWritesWith = ENOSPC, .failWritesFromStep = 0 });
    EXPECT_FALSE(changeAndSave());
    RunFrames(2);
    EXPECT_EQ(MessagesShown(), 1);
    EXPECT_FALSE(changeAndSave());
    RunFrames(2);
    EXPECT_EQ(MessagesShown(), 1) << "one message for the run";

    engine::AtomicFile::SetTestHooks({});
    EXPECT_TRUE(changeAndSave());
#endif
}

} // namespace
