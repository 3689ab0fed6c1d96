/*
 * Checks how SceneManager replaces one scene with another and what survives. A scene is registered
 * under a name with a builder; LoadScene only notes the request, and the swap happens at the end
 * of the next Frame, where the old objects are destroyed before the builder runs. Objects marked
 * with DontDestroyOnLoad live in a scene of their own, which loads leave alone. Further tests
 * cover look-up by name, failing loads and the teardown of the manager itself.
 */
#include "SceneFixture.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <stdexcept>

using namespace engine;
using scenetest::Journal;
using scenetest::MakeRecorded;
using scenetest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SceneManagerTest : public scenetest::SceneFixture {
protected:
    void SetUp() override
    {
        scenes.RegisterScene("Game", [this](Scene& scene) {
            ++builds;
            // The new scene is already the active one while its builder runs, so objects created
            // here without naming a scene land in it.
            EXPECT_EQ(&scene, &scenes.GetActiveScene());
            Recorder& world = MakeRecorded(journal, "World");
            MakeRecorded(journal, "Tile", {}, &world.GetTransform());
        });
    }

    int builds = 0;
};

TEST_F(SceneManagerTest, ReloadKeepsTheHostObjectAndDestroysTheRest)
{
    // The host survives loads with its children; the vendor callback finds it by name.
    Recorder& host = MakeRecorded(journal, "Host");
    MakeRecorded(journal, "HostChild", {}, &host.GetTransform());
    DontDestroyOnLoad(host.GetGameObject());
    ASSERT_TRUE(scenes.LoadScene("Game"));
    EXPECT_EQ(builds, 0) << "the load takes effect after the current frame";
    Frame();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(scenes.GetActiveScene().Name(), "Game");
    // Uses up the Start calls of World and Tile, so the reload frame below holds updates,
    // destruction and rebuilding only.
    Frame();
    journal.Take();

    // Handles can tell the old objects from the rebuilt ones, which carry the same names.
    Handle<GameObject> world = GameObject::Find("World");
    Handle<GameObject> tile = GameObject::Find("Tile");
    ASSERT_TRUE(world);
    ASSERT_TRUE(tile);
    ASSERT_TRUE(scenes.LoadScene(scenes.GetActiveScene().Name()));
    Frame();

    // The old World and Tile still update in the frame that replaces them. Their closing hooks
    // come before the new World wakes, so the two generations are never enabled together.
    EXPECT_THAT(journal.Take(),
        ElementsAre("Host.Update", "HostChild.Update", "World.Update", "Tile.Update", "Host.LateUpdate",
            "HostChild.LateUpdate", "World.LateUpdate", "Tile.LateUpdate", "World.OnDisable", "Tile.OnDisable",
            "World.OnDestroy", "Tile.OnDestroy", "World.Awake", "World.OnEnable", "Tile.Awake", "Tile.OnEnable"));
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(world);
    EXPECT_FALSE(tile);
    EXPECT_NE(GameObject::Find("World"), nullptr) << "the rebuilt scene has its own World";
    EXPECT_EQ(GameObject::Find("Host"), &host.GetGameObject());
    EXPECT_EQ(GameObject::Find("HostChild")->GetTransform().Parent(), &host.GetTransform());
    EXPECT_EQ(&host.GetGameObject().GetScene(), &scenes.DontDestroyOnLoadScene());

    Frame();
    // The host neither wakes nor starts again.
    EXPECT_THAT(journal.Take(),
        ElementsAre("World.Start", "Tile.Start", "Host.Update", "HostChild.Update", "World.Update", "Tile.Update",
            "Host.LateUpdate", "HostChild.LateUpdate", "World.LateUpdate", "Tile.LateUpdate"));
}

TEST_F(SceneManagerTest, DontDestroyOnLoadOnAChildKeepsItsWholeRoot)
{
    auto& root = GameObject::Create("Root");
    auto& child = GameObject::Create("Child", &root.GetTransform());
    // Called on the child, but the root is what moves to the surviving scene. Moving the child
    // alone would cut it off from its parent or lose it with the load.
    DontDestroyOnLoad(child);
    scenes.LoadScene("Game");
    Frame();
    EXPECT_EQ(GameObject::Find("Child"), &child);
    EXPECT_EQ(child.GetTransform().Parent(), &root.GetTransform());
    EXPECT_THAT(scenes.DontDestroyOnLoadScene().GetRootGameObjects(), ElementsAre(&root));
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedAndTheLoadedSceneStays)
{
    testsupport::LogCapture log;
    scenes.LoadScene("Game");
    Frame();
    // Held from before the refused request, so it would read as none if the scene had been torn
    // down or rebuilt.
    Handle<GameObject> world = GameObject::Find("World");

    EXPECT_FALSE(scenes.LoadScene("Missing"));
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Error, "no scene named \"Missing\""), 1);
    EXPECT_TRUE(world);
    EXPECT_EQ(scenes.GetActiveScene().Name(), "Game");
}

TEST_F(SceneManagerTest, ThrowingBuilderIsLoggedAndKeepsWhatItMade)
{
    testsupport::LogCapture log;
    // Throws after making one object, to show that a failed build is not rolled back: the scene
    // stays active with what was made so far.
    scenes.RegisterScene("Broken", [](Scene&) {
        GameObject::Create("Made");
        throw std::runtime_error("builder failed");
    });
    scenes.LoadScene("Broken");
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Exception, "builder failed"), 1);
    EXPECT_EQ(scenes.GetActiveScene().Name(), "Broken");
    EXPECT_NE(GameObject::Find("Made"), nullptr);
}

TEST_F(SceneManagerTest, FindSkipsInactiveAndDestroyedObjects)
{
    auto& first = GameObject::Create("Callback");
    auto& second = GameObject::Create("Callback");
    EXPECT_EQ(GameObject::Find("Callback"), &first) << "hierarchy order";
    first.SetActive(false);
    EXPECT_EQ(GameObject::Find("Callback"), &second);
    auto& parent = GameObject::Create("Parent");
    GameObject::Create("Nested", &parent.GetTransform());
    EXPECT_NE(GameObject::Find("Nested"), nullptr);
    // Nested keeps its own active flag but is hidden by its parent, and Find goes by the state in
    // the hierarchy.
    parent.SetActive(false);
    EXPECT_EQ(GameObject::Find("Nested"), nullptr);
    // The first Callback is still inactive, so once the second is gone the name finds nothing,
    // even though an object still bears it.
    Destroy(second);
    Frame();
    EXPECT_EQ(GameObject::Find("Callback"), nullptr);
    EXPECT_EQ(GameObject::Find("Nobody"), nullptr);
}

TEST_F(SceneManagerTest, DestroyingTheManagerRunsTheRemainingHooks)
{
    // Declared outside the block because the recorders write to it while the inner manager is
    // being destroyed.
    Journal local;
    {
        ManualClock otherClock;
        FrameLoop otherLoop { otherClock };
        SceneManager inner { otherLoop };
        // The newest manager becomes the current one, so the objects made below belong to it and
        // not to the fixture's.
        EXPECT_EQ(&SceneManager::Current(), &inner);
        Recorder& host = MakeRecorded(local, "Host");
        DontDestroyOnLoad(host.GetGameObject());
        MakeRecorded(local, "Plain");
        local.Take();
    }
    EXPECT_EQ(&SceneManager::Current(), &scenes) << "the previous manager is current again";
    // The active scene is torn down before the surviving one, so Plain comes first although Host
    // was made earlier.
    EXPECT_THAT(local.Take(), ElementsAre("Plain.OnDisable", "Plain.OnDestroy", "Host.OnDisable", "Host.OnDestroy"));
}
