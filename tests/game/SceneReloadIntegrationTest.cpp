// A scene reload throws the composed game away and composes it anew on the saved data.
#include "ComposedGameFixture.h"

#include "services/analytics/Analytics.h"
#include "services/cloudsave/CloudSave.h"

#include <string>
#include <vector>

namespace {

using namespace gametest;

class SceneReloadIntegrationTest : public ComposedGameFixture {
protected:
    // Handlers on the events of the process-lived modules the scene's services listen to.
    static std::vector<std::size_t> ProcessEventHandlers()
    {
        // Current is dereferenced without a check, so this may run only once a game has been
        // loaded and a cloud save exists.
        auto& cloudSave = *orvani::CloudSave::Current();
        auto& analytics = *orvani::Analytics::Instance();
        return { cloudSave.CloudSaveLoadedFromServer.Count(), cloudSave.CloudSaveConflict.Count(),
            Server().InitCallCompleted.Count(), Server().InitCallFailed.Count(), analytics.SessionStarted.Count(),
            analytics.SessionEnded.Count(), analytics.SessionResumed.Count() };
    }
};

TEST_F(SceneReloadIntegrationTest, TheReloadedSceneHasTheSameBoardAndLeavesNoHandlerBehind)
{
    auto& first = LoadGame();
    const auto board = first.BoardRecords().BoardRecord();
    // The baseline is taken with one scene alive. If the old scene's services left their handlers
    // behind, the counts after the reload would be higher than these.
    const auto handlers = ProcessEventHandlers();

    auto& second = LoadGame();
    // Only the address of first is used after the reload. The installer it refers to is gone by
    // then, which is why its board was copied beforehand.
    ASSERT_NE(&first, &second);
    EXPECT_EQ(second.BoardRecords().BoardRecord(), board);
    EXPECT_EQ(second.Board().BoardSize(), (Cell { 7, 9 }));
    EXPECT_EQ(ProcessEventHandlers(), handlers);
    // A handler of the destroyed scene would run on freed memory here.
    orvani::CloudSave::Current()->CloudSaveLoadedFromServer.Invoke();
    RunFrames(2);
}

TEST_F(SceneReloadIntegrationTest, ServicesAreDestroyedInReverseOrderOfConstruction)
{
    // Declared outside the block because the installer's callback still writes to it while the
    // block's closing brace destroys the services.
    std::vector<std::string> destroyed;
    {
        GameInstaller installer(
            loop, {}, ViewPorts(), {}, [&](std::string_view name) { destroyed.emplace_back(name); });
    }
    // Listed in order of construction and compared back to front, so PlayerModel is expected first
    // and CharacterCollectionConfig last. A service added to the installer belongs here at the
    // place where it is constructed.
    const std::vector<std::string> constructed { "CharacterCollectionConfig", "BoardLogic", "Inventory", "GameState",
        "ItemRegistry", "CharacterRegistry", "PostcardAlbum", "ExpertManager", "RandomOrderSpawner", "OrderController",
        "Shop", "Settings", "GameSave", "ConfigLoadManager", "ScreenTracker", "SessionSummary",
        "FunnelAttributesManager", "ResourceController", "ProducerRechargeableEventManager", "LocalStoragePrefs",
        "InternetConnectionNotifier", "LiveOpsStats", "PlayerModel" };
    EXPECT_EQ(destroyed, std::vector<std::string>(constructed.rbegin(), constructed.rend()));
}

} // namespace
