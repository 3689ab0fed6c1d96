/*
 * Checks that ObjectPool makes instances through the factory it is given, hands idle ones out
 * again and keeps its counts right. Spawning activates an object and despawning deactivates it, so
 * the recorders' OnEnable and OnDisable lines show the pool at work. The counter in the fixture
 * tells a new instance from a reused one.
 */
#include "SceneFixture.h"

#include "platform/scene/ObjectPool.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <set>

using namespace engine;
using scenetest::Journal;
using scenetest::MakeRecorded;
using scenetest::Recorder;
using ::testing::ElementsAre;

class ObjectPoolTest : public scenetest::SceneFixture {
protected:
    ObjectPool<Recorder> MakePool(std::size_t prefill)
    {
        // The factory counts before naming, so the first instance is Item1. It captures the
        // fixture, which outlives the pools local to the tests.
        return ObjectPool<Recorder>(
            [this]() -> Recorder& { return MakeRecorded(journal, "Item" + std::to_string(++made)); }, prefill);
    }

    int made = 0;
};

TEST_F(ObjectPoolTest, PrefilledPoolGrowsOnDemandAndReusesDespawned)
{
    auto pool = MakePool(2);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(pool.IdleCount(), 2u);
    EXPECT_EQ(GameObject::Find("Item1"), nullptr) << "idle instances are inactive";

    // A set drops duplicates, so five entries prove that five different instances were handed out.
    std::set<Recorder*> spawned;
    for (int i = 0; i < 5; ++i) {
        Recorder& r = pool.Spawn();
        EXPECT_TRUE(r.GetGameObject().ActiveInHierarchy());
        spawned.insert(&r);
    }
    EXPECT_EQ(spawned.size(), 5u);
    EXPECT_EQ(made, 5) << "grew by three";
    EXPECT_EQ(pool.SpawnedCount(), 5u);
    EXPECT_EQ(pool.IdleCount(), 0u);

    Recorder& back = **spawned.begin();
    journal.Take();
    pool.Despawn(back);
    EXPECT_FALSE(back.GetGameObject().ActiveSelf());
    // The pool had no idle instances before the Despawn, so the one just returned is the only
    // candidate.
    EXPECT_EQ(&pool.Spawn(), &back);
    EXPECT_EQ(made, 5);
    EXPECT_THAT(journal.Take(), ElementsAre(back.Tag() + ".OnDisable", back.Tag() + ".OnEnable"))
        << "enable and disable are the spawn and despawn hooks";

    pool.Prefill(3);
    EXPECT_EQ(pool.IdleCount(), 3u);
    // Nothing was idle before Prefill, so three new instances are needed: 5 + 3 = 8.
    EXPECT_EQ(made, 8);
}

TEST_F(ObjectPoolTest, RefusesForeignAndDoubleDespawn)
{
    testsupport::LogCapture log;
    auto pool = MakePool(0);
    Recorder& r = pool.Spawn();
    pool.Despawn(r);
    pool.Despawn(r);
    Recorder& stranger = MakeRecorded(journal, "Stranger");
    pool.Despawn(stranger);
    // One error comes from the second Despawn of r and one from the stranger. Neither call changes
    // anything, so the idle count stays at 1.
    EXPECT_EQ(log.Count(LogLevel::Error, "not spawned from this pool"), 2);
    EXPECT_EQ(pool.IdleCount(), 1u);
    EXPECT_TRUE(stranger.GetGameObject().ActiveSelf());
}

TEST_F(ObjectPoolTest, DestroyedInstancesAreNeverHandedOut)
{
    scenes.RegisterScene("Game", [](Scene&) {});
    auto pool = MakePool(3);
    Recorder& kept = pool.Spawn();
    // Takes the spawned instance out of the active scene, so the load destroys just the two idle
    // ones. The pool must drop those on its own, as nobody tells it.
    DontDestroyOnLoad(kept.GetGameObject());
    scenes.LoadScene("Game");
    Frame();

    EXPECT_EQ(pool.IdleCount(), 0u) << "the idle instances went with the scene";
    EXPECT_EQ(pool.SpawnedCount(), 1u);
    Recorder& fresh = pool.Spawn();
    EXPECT_EQ(made, 4);
    EXPECT_TRUE(fresh.GetGameObject().ActiveInHierarchy());
    pool.Despawn(kept);
    // The survivor still belongs to the pool after the load and can go through another round of
    // Despawn and Spawn.
    EXPECT_EQ(&pool.Spawn(), &kept);
}
