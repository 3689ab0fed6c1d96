#include "shell/GameSave.h"

#include "ShellTestSupport.h"

#include <memory>
#include <vector>

namespace {

// The cloud save's upload side: each upload runs until the test completes it.
class ScriptedUpload final : public lumvale::GameSave::ICloudUpload {
public:
    engine::Task<> SaveToCloud() override
    {
        uploads.push_back(std::make_shared<engine::TaskCompletionSource<>>());
        return uploads.back()->GetTask();
    }
    bool IsUploading() const override { return Running() > 0; }
    engine::Event<>& CloudSaveLoadedFromServer() override { return loaded; }

    int Running() const
    {
        int running = 0;
        for (const auto& upload : uploads)
            running += upload->IsCompleted() ? 0 : 1;
        return running;
    }

    std::vector<std::shared_ptr<engine::TaskCompletionSource<>>> uploads;
    engine::Event<> loaded;
};

class GameSaveTest : public shelltest::ShellFixture {
protected:
    GameSaveTest() { SetRemote({ { "cloud_save_time_log_update", 30 } }); }

    ScriptedUpload cloud;
};

TEST_F(GameSaveTest, OnDemandUploadStartsAtOnce)
{
    clock.Advance(1);
    RunFrames(1);
    lumvale::GameSave save(cloud);
    save.SaveToCloud();
    EXPECT_EQ(cloud.uploads.size(), 1u);
}

TEST_F(GameSaveTest, RequestsDuringAnUploadWaitAsOneAndNeverOverlap)
{
    lumvale::GameSave save(cloud);
    save.SaveToCloud();
    ASSERT_EQ(cloud.uploads.size(), 1u);

    save.SaveToCloud();
    save.SaveToCloud();
    save.SaveToCloud();
    RunFrames(120); // the timer falls due meanwhile, too
    EXPECT_EQ(cloud.uploads.size(), 1u);

    cloud.uploads[0]->TrySetResult();
    RunFrames(2);
    EXPECT_EQ(cloud.uploads.size(), 2u);
    EXPECT_EQ(cloud.Running(), 1);

    cloud.uploads[1]->TrySetResult();
    RunFrames(10);
    EXPECT_EQ(cloud.uploads.size(), 2u);
}

// A scene reload destroys the GameSave while its upload is sending; the next scene's one waits for
// that upload instead of sending the same keys beside it, and leaves nothing subscribed behind.
TEST_F(GameSaveTest, AfterAReloadTheNewSceneWaitsForTheUploadTheOldOneLeftRunning)
{
    auto first = std::make_unique<lumvale::GameSave>(cloud);
    first->SaveToCloud();
    ASSERT_EQ(cloud.uploads.size(), 1u);
    first.reset();
    EXPECT_EQ(cloud.loaded.Count(), 0u);

    lumvale::GameSave second(cloud);
    second.SaveToCloud();
    RunFrames(5);
    EXPECT_EQ(cloud.uploads.size(), 1u);

    cloud.uploads[0]->TrySetResult();
    RunFrames(2);
    EXPECT_EQ(cloud.uploads.size(), 2u);
    EXPECT_EQ(cloud.Running(), 1);
}

TEST_F(GameSaveTest, TimedUploadComesOnlyAfterTheIntervalHasPassed)
{
    lumvale::GameSave save(cloud);
    // The first frame past the interval starts an upload: at 100 s.
    RunFrames(1, 100.0);
    ASSERT_EQ(cloud.uploads.size(), 1u);
    cloud.uploads[0]->TrySetResult();

    RunFrames(1, 29.0);
    RunFrames(1, 1.0); // exactly 130 s
    EXPECT_EQ(cloud.uploads.size(), 1u);
    RunFrames(1, 0.01);
    EXPECT_EQ(cloud.uploads.size(), 2u);
}

TEST_F(GameSaveTest, FullLoadFromServerPushesTheNextTimedUploadBack)
{
    lumvale::GameSave save(cloud);
    RunFrames(1, 20.0);
    cloud.loaded.Invoke();
    RunFrames(1, 25.0);
    EXPECT_TRUE(cloud.uploads.empty());
    RunFrames(1, 6.0);
    EXPECT_EQ(cloud.uploads.size(), 1u);
}

} // namespace
