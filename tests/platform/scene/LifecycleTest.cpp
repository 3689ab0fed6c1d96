/*
 * Pins down the order in which components receive their hooks, by comparing the journal that
 * Recorder components write with an exact expected list. Most tests follow one rhythm: build
 * objects, drain the journal so the set-up lines don't count, change something or run a Frame,
 * then compare. Take empties the journal, so a comparison sees just what happened since the last
 * one. Actions passed to a Recorder run inside its hooks, which lets a test create, switch or
 * destroy objects in the middle of a walk. Other tests cover weak handles and hooks that throw.
 */
#include "SceneFixture.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <utility>

using namespace engine;
using scenetest::Journal;
using scenetest::MakeRecorded;
using scenetest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public scenetest::SceneFixture { };

TEST_F(LifecycleTest, HooksRunInEngineOrderFromCreationToDestruction)
{
    Recorder& a = MakeRecorded(journal, "A");
    EXPECT_THAT(journal.Take(), ElementsAre("A.Awake", "A.OnEnable"));

    Frame();
    EXPECT_THAT(journal.Take(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
    Frame();
    EXPECT_THAT(journal.Take(), ElementsAre("A.Update", "A.LateUpdate"));

    Destroy(a.GetGameObject());
    EXPECT_THAT(journal.Take(), IsEmpty()) << "destruction waits for the end of the frame";
    Frame();
    // The doomed object still gets its full round of updates in its last frame; its closing hooks
    // come after LateUpdate.
    EXPECT_THAT(journal.Take(), ElementsAre("A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"));
    Frame();
    EXPECT_THAT(journal.Take(), IsEmpty());
}

TEST_F(LifecycleTest, ObjectsMadeDuringAwakeStartAndUpdate)
{
    // The actions capture locals like this one by reference, so they must not run once the test
    // body has returned. That holds because teardown runs no further Update.
    bool madeLate = false;
    MakeRecorded(journal, "A",
        { .awake = [&](Recorder&) { MakeRecorded(journal, "B"); },
            .start = [&](Recorder&) { MakeRecorded(journal, "C"); },
            .update =
                [&](Recorder&) {
                    // exchange returns the old value, false the first time and true from then on,
                    // so D is made once and the second frame creates nothing.
                    if (!std::exchange(madeLate, true))
                        MakeRecorded(journal, "D");
                } });
    // B wakes inside A's Awake, before A is enabled.
    EXPECT_THAT(journal.Take(), ElementsAre("A.Awake", "B.Awake", "B.OnEnable", "A.OnEnable"));

    Frame();
    // C, made in A's Start, starts in the same pass and updates this frame; D, made during Update,
    // neither starts nor updates before the next frame.
    EXPECT_THAT(journal.Take(),
        ElementsAre("A.Start", "C.Awake", "C.OnEnable", "B.Start", "C.Start", "A.Update", "D.Awake", "D.OnEnable",
            "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"));

    Frame();
    EXPECT_THAT(journal.Take(),
        ElementsAre("D.Start", "A.Update", "B.Update", "C.Update", "D.Update", "A.LateUpdate", "B.LateUpdate",
            "C.LateUpdate", "D.LateUpdate"));
}

TEST_F(LifecycleTest, ActivationAndEnablingDriveAwakeEnableAndDisable)
{
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", &parent.GetTransform());
    // The child is switched off before the recorder is added; added to an active object, the
    // recorder would wake at once.
    child.SetActive(false);
    auto& recorder = child.AddComponent<Recorder>(journal, "C");
    EXPECT_THAT(journal.Take(), IsEmpty()) << "an inactive object does not wake its components";
    Frame();
    EXPECT_THAT(journal.Take(), IsEmpty());

    child.SetActive(true);
    EXPECT_THAT(journal.Take(), ElementsAre("C.Awake", "C.OnEnable"));

    // Deactivating the parent leaves the child's own flag set. Only its state in the hierarchy
    // changes, and that is what drives OnDisable.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_THAT(journal.Take(), ElementsAre("C.OnDisable"));
    Frame();
    EXPECT_THAT(journal.Take(), IsEmpty()) << "nothing starts or updates under an inactive parent";

    // The recorder already got its OnDisable when the parent went inactive, so clearing its flag
    // now must not send a second one.
    recorder.SetEnabled(false);
    parent.SetActive(true);
    EXPECT_THAT(journal.Take(), IsEmpty()) << "a disabled component stays quiet when its object activates";

    // Awake does not repeat, but Start is still owed: no frame has run while the recorder was
    // active and enabled. The off and on after the frame bring OnDisable and OnEnable alone.
    recorder.SetEnabled(true);
    Frame();
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    EXPECT_THAT(
        journal.Take(), ElementsAre("C.OnEnable", "C.Start", "C.Update", "C.LateUpdate", "C.OnDisable", "C.OnEnable"));
}

TEST_F(LifecycleTest, AHookThatActivatesAnotherTreeLeavesTheOuterWalkWhole)
{
    // Two separate inactive trees: A's Awake, run while Parent's tree is being activated,
    // activates Other's tree from inside that walk.
    auto& other = GameObject::Create("Other");
    other.SetActive(false);
    MakeRecorded(journal, "Q1", {}, &other.GetTransform());
    MakeRecorded(journal, "Q2", {}, &other.GetTransform());
    auto& parent = GameObject::Create("Parent");
    parent.SetActive(false);
    auto& a = GameObject::Create("A", &parent.GetTransform());
    a.AddComponent<Recorder>(journal, "A", Recorder::Actions { .awake = [&](Recorder&) { other.SetActive(true); } });
    GameObject::Create("B", &parent.GetTransform()).AddComponent<Recorder>(journal, "B");
    journal.Take();

    parent.SetActive(true);
    // The inner walk finishes within A's Awake, so both Q1 and Q2 are enabled before A is. The
    // outer walk then still reaches B.
    EXPECT_THAT(journal.Take(),
        ElementsAre(
            "A.Awake", "Q1.Awake", "Q1.OnEnable", "Q2.Awake", "Q2.OnEnable", "A.OnEnable", "B.Awake", "B.OnEnable"));
    parent.SetActive(false);
    // Other is not under Parent, so Q1 and Q2 stay enabled and write nothing.
    EXPECT_THAT(journal.Take(), ElementsAre("A.OnDisable", "B.OnDisable"));
}

// Holds nothing itself; it gives Derived an intermediate type, so that a look-up by base class can
// be told from one by exact type.
class Base : public Component { };
class Derived : public Base {
public:
    explicit Derived(int v)
        : value(v)
    { }
    int value;
};

// The frame walks the enabled components in creation order while updates switch others on and
// off: one switched on behind the walk waits for the next frame, one ahead of it runs now, and
// none runs twice or after it was switched off.
TEST_F(LifecycleTest, UpdatesThatSwitchOthersKeepCreationOrder)
{
    // Filled in as the recorders are made. The update actions look up the pointers when they run,
    // which is in Frame, after the last slot is set; an action running earlier would dereference
    // null.
    Recorder* all[4] = {};
    const auto at = [&](int i) -> Recorder& { return *all[i]; };
    all[0] = &MakeRecorded(journal, "A");
    all[1] = &MakeRecorded(journal, "B", { .update = [&](Recorder&) {
        at(0).SetEnabled(false);
        at(3).SetEnabled(false);
    } });
    // A is re-enabled after the walk has passed it. It had its update before B switched it off, so
    // it gets no second one, but it is enabled again in time for LateUpdate.
    all[2] = &MakeRecorded(journal, "C", { .update = [&](Recorder& self) {
        self.SetEnabled(false);
        at(0).SetEnabled(true);
    } });
    all[3] = &MakeRecorded(journal, "D");
    journal.Take();
    Frame();
    EXPECT_THAT(journal.Take(),
        ElementsAre("A.Start", "B.Start", "C.Start", "D.Start", "A.Update", "B.Update", "A.OnDisable", "D.OnDisable",
            "C.Update", "C.OnDisable", "A.OnEnable", "A.LateUpdate", "B.LateUpdate"));

    // Leaves A, C and D enabled for the second frame. C again disables itself in its update, while
    // enabling A has no effect this time because A is already on, so no OnEnable line appears.
    all[1]->SetEnabled(false);
    all[3]->SetEnabled(true);
    all[2]->SetEnabled(true);
    journal.Take();
    Frame();
    EXPECT_THAT(
        journal.Take(), ElementsAre("A.Update", "C.Update", "C.OnDisable", "D.Update", "A.LateUpdate", "D.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentsAddedAtRunTimeAreFoundByBaseType)
{
    auto& target = GameObject::Create("Target");
    MakeRecorded(journal, "A", { .update = [&](Recorder&) {
        // Without this check a new pair of components would be added in each frame.
        if (!target.GetComponent<Recorder>()) {
            target.AddComponent<Recorder>(journal, "Added");
            target.AddComponent<Derived>(7);
        }
    } });
    journal.Take();

    Frame();
    EXPECT_THAT(journal.Take(), ElementsAre("A.Start", "A.Update", "Added.Awake", "Added.OnEnable", "A.LateUpdate"));
    Frame();
    // Target was created before A, yet A updates first: the order follows the creation of the
    // components, not of the objects that carry them.
    EXPECT_THAT(
        journal.Take(), ElementsAre("Added.Start", "A.Update", "Added.Update", "A.LateUpdate", "Added.LateUpdate"));

    ASSERT_NE(target.GetComponent<Base>(), nullptr);
    EXPECT_EQ(target.GetComponent<Base>(), target.GetComponent<Derived>());
    EXPECT_EQ(target.GetComponent<Derived>()->value, 7);
    EXPECT_EQ(target.GetComponents<Component>().size(), 3u) << "Transform, Recorder, Derived";
    EXPECT_EQ(target.GetComponent<Transform>(), &target.GetTransform());
}

TEST_F(LifecycleTest, DestroyIsDeferredAndTakesChildrenAlong)
{
    Recorder& parent = MakeRecorded(journal, "P");
    Recorder& child = MakeRecorded(journal, "C", {}, &parent.GetTransform());
    // Armed after the first frame, so that frame can use up the Start calls and leave plain
    // updates to compare.
    bool destroyNow = false;
    Handle<GameObject> parentHandle = parent.GetGameObject();
    Handle<Recorder> childHandle = child;
    bool alive = true;
    Recorder& other = MakeRecorded(journal, "O", { .update = [&](Recorder&) {
        // Reading the flag also clears it, so the destruction is asked for in one frame only.
        if (!std::exchange(destroyNow, false))
            return;
        Destroy(*parentHandle);
        // The repeated request must have no effect: the journal below shows each closing hook
        // once.
        Destroy(*parentHandle);
        alive = bool(parentHandle) && parentHandle->IsDestroyRequested();
    } });
    Frame();
    journal.Take();

    destroyNow = true;
    Frame();
    EXPECT_TRUE(alive) << "still there, marked, until the end of the frame";
    // The tree is disabled as a whole, parent first, before the first OnDestroy runs. A hook in
    // OnDestroy can therefore count on the rest of the tree being disabled already.
    EXPECT_THAT(journal.Take(),
        ElementsAre("P.Update", "C.Update", "O.Update", "P.LateUpdate", "C.LateUpdate", "O.LateUpdate", "P.OnDisable",
            "C.OnDisable", "P.OnDestroy", "C.OnDestroy"));
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(GameObject::Find("C"), nullptr);
    // O was made as a root of its own, so it is what remains in the scene.
    EXPECT_EQ(scenes.GetActiveScene().RootCount(), 1u);
    EXPECT_EQ(&scenes.GetActiveScene().GetRootGameObjects().front()->GetTransform(), &other.GetTransform());
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject)
{
    testsupport::LogCapture log;
    auto& object = GameObject::Create("Host");
    auto& recorder = object.AddComponent<Recorder>(journal, "R");
    object.AddComponent<Derived>(1);
    Frame();
    journal.Take();

    Destroy(recorder);
    // An object can't exist without its Transform, so this request is refused with an error and
    // the object lives on, while the recorder's removal goes ahead.
    Destroy(object.GetTransform());
    EXPECT_EQ(log.Count(LogLevel::Error, "Transform of \"Host\" cannot be removed"), 1);
    Frame();
    EXPECT_THAT(journal.Take(), ElementsAre("R.Update", "R.LateUpdate", "R.OnDisable", "R.OnDestroy"));
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_NE(object.GetComponent<Derived>(), nullptr);
    EXPECT_EQ(GameObject::Find("Host"), &object);
}

TEST_F(LifecycleTest, ObjectThatNeverWokeIsDestroyedWithoutHooks)
{
    auto& object = GameObject::Create("Sleeper");
    object.SetActive(false);
    // Added while the object is inactive, so the recorder never gets Awake and is owed neither
    // OnDisable nor OnDestroy.
    Handle<Recorder> recorder = object.AddComponent<Recorder>(journal, "S");
    Destroy(object);
    Frame();
    EXPECT_THAT(journal.Take(), IsEmpty());
    EXPECT_FALSE(recorder);
}

TEST_F(LifecycleTest, OnDestroyMayDestroyMoreInTheSameFrame)
{
    // A handle and not a reference, since the test has to ask after the frame whether the object
    // is gone.
    Handle<GameObject> second = MakeRecorded(journal, "Second").GetGameObject();
    // The request arrives while the end-of-frame destruction is already under way. That pass must
    // pick it up too, and not leave Second for the next frame.
    Recorder& first = MakeRecorded(journal, "First", { .destroy = [&](Recorder&) { Destroy(*second); } });
    Destroy(first.GetGameObject());
    journal.Take();
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(scenes.GetActiveScene().RootCount(), 0u);
}

TEST_F(LifecycleTest, WeakHandleReadsAsNoneAfterDestroy)
{
    auto& object = GameObject::Create("Thing");
    auto& derived = object.AddComponent<Derived>(3);
    Handle<GameObject> objectHandle = object;
    Handle<Derived> derivedHandle = derived;
    // A handle to a derived type converts to one of its base and keeps following the same
    // component.
    Handle<Component> asComponent = derivedHandle;
    Handle<GameObject> copy = objectHandle;
    Handle<GameObject> empty;

    EXPECT_EQ(derivedHandle->value, 3);
    EXPECT_EQ(asComponent.Get(), &derived);
    EXPECT_TRUE(copy == objectHandle);
    EXPECT_FALSE(empty);
    // Testing an empty handle is allowed, but dereferencing it throws instead of giving a null
    // reference.
    EXPECT_THROW(*empty, MissingReferenceError);

    Destroy(object);
    Frame();
    // The copy and the converted handle go dead along with those they were made from, though none
    // of them was reset.
    for (bool alive : { bool(objectHandle), bool(derivedHandle), bool(asComponent), bool(copy) })
        EXPECT_FALSE(alive);
    EXPECT_EQ(derivedHandle.Get(), nullptr);
    // Get returns null for a dead handle, whereas the arrow operator throws. The cast to void just
    // discards the value.
    EXPECT_THROW((void)derivedHandle->value, MissingReferenceError);
    EXPECT_TRUE(objectHandle == empty) << "a destroyed handle compares like an empty one";
}

TEST_F(LifecycleTest, ApplicationPauseAndFocusReachActiveEnabledComponents)
{
    MakeRecorded(journal, "Scene");
    Recorder& host = MakeRecorded(journal, "Host");
    DontDestroyOnLoad(host.GetGameObject());
    // Off is excluded by its object and Disabled by its own flag. Both changes write OnDisable
    // lines, which is why the journal is drained before the broadcasts.
    MakeRecorded(journal, "Off").GetGameObject().SetActive(false);
    MakeRecorded(journal, "Disabled").SetEnabled(false);
    journal.Take();

    // Broadcasts deliver at once, without a frame, and also reach Host, which has been moved out
    // of the active scene.
    scenes.BroadcastApplicationPause(true);
    scenes.BroadcastApplicationFocus(false);
    EXPECT_THAT(journal.Take(),
        ElementsAre("Scene.Pause(true)", "Host.Pause(true)", "Scene.Focus(false)", "Host.Focus(false)"));
}

// Fails both when it is added and in its update, so one component covers a throw outside the frame
// and one inside it.
class Thrower : public Component {
protected:
    void Awake() override { throw std::runtime_error("awake failed"); }
    void Update() override { throw std::runtime_error("update failed"); }
};

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndOthersStillRun)
{
    testsupport::LogCapture log;
    GameObject::Create("Bad").AddComponent<Thrower>();
    MakeRecorded(journal, "Good");
    journal.Take();
    Frame();
    EXPECT_THAT(journal.Take(), ElementsAre("Good.Start", "Good.Update", "Good.LateUpdate"));
    EXPECT_EQ(log.Count(LogLevel::Exception, "awake failed"), 1);
    // A failed Awake does not take the component out of the walk: its Update still runs, and
    // throws once in the single frame.
    EXPECT_EQ(log.Count(LogLevel::Exception, "update failed"), 1);
}
