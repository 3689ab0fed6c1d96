/*
 * Checks how a tree of transforms turns local placement into world placement, and how the tree
 * behaves when it is rearranged, searched or given a different transform class. The tests build
 * small hierarchies of GameObjects, set local values, mostly through Place, and compare the
 * results with hand-worked numbers or with a product of local matrices. Order matters in several
 * of them: world values are read before a change so that a stale cache would show, and the journal
 * is emptied before a move so that it holds that move's events alone. The loops clean up their
 * objects before the next case.
 */
#include "SceneFixture.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <functional>

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Compares each axis within an absolute 1e-4, because rotations leave rounding errors that exact
// equality would reject. The checks are non-fatal, so a loop carries on to its cleanup and its
// later cases, and the label tells which case failed.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Left-out members give the identity: no offset, no turn and scale one. The case tables rely on
// this, since a scale that defaulted to zero would collapse a child onto its parent's origin.
struct Placement {
    Vector3 position {};
    Vector3 euler {};
    Vector3 scale = Vector3::One();
};

// Writes local values, so the result depends on the parent the transform has at the time. For a
// root object they are also its world values.
void Place(Transform& t, const Placement& p)
{
    t.SetLocalPosition(p.position);
    t.SetLocalEulerAngles(p.euler);
    t.SetLocalScale(p.scale);
}

// Returns the names in sibling order, which lets a test state a whole ordering in one ElementsAre.
std::vector<std::string> ChildNames(const Transform& parent)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        names.push_back(parent.GetChild(i).Name());
    return names;
}

} // namespace

class TransformTest : public scenetest::SceneFixture { };

// A child's local position is scaled, then turned, then moved by its parent. In "all three", (1,
// 0, 1) doubles to (2, 0, 2), half a turn about z makes it (-2, 0, 2), and adding (5, 5, 1) gives
// (3, 5, 3). In "rotated parent" the angles add up: 90 + 30 = 120.
TEST_F(TransformTest, WorldPlacementComposesDownTheChain)
{
    struct Case {
        const char* name;
        Placement parent;
        Placement child;
        Vector3 worldPosition;
        float worldZRotation;
        Vector3 lossyScale;
    };
    const Case cases[] = {
        { "identity parent", {}, { { 1, 2, 3 } }, { 1, 2, 3 }, 0, { 1, 1, 1 } },
        { "translated parent", { { 10, -5, 0 } }, { { 1, 2, 0 } }, { 11, -3, 0 }, 0, { 1, 1, 1 } },
        { "rotated parent", { { 0, 0, 0 }, { 0, 0, 90 } }, { { 1, 0, 0 }, { 0, 0, 30 } }, { 0, 1, 0 }, 120,
            { 1, 1, 1 } },
        { "scaled parent", { { 0, 0, 0 }, {}, { 2, 3, 1 } }, { { 1, 1, 0 }, {}, { 0.5f, 1, 1 } }, { 2, 3, 0 }, 0,
            { 1, 3, 1 } },
        { "all three", { { 5, 5, 1 }, { 0, 0, 180 }, { 2, 2, 2 } }, { { 1, 0, 1 } }, { 3, 5, 3 }, 180, { 2, 2, 2 } },
    };
    for (const Case& c : cases) {
        auto& parent = GameObject::Create("Parent");
        auto& child = GameObject::Create("Child", &parent.GetTransform());
        Place(parent.GetTransform(), c.parent);
        Place(child.GetTransform(), c.child);
        const Transform& t = child.GetTransform();
        ExpectNear(t.Position(), c.worldPosition, c.name);
        ExpectNear(t.LocalToWorldMatrix().GetPosition(), c.worldPosition, c.name);
        // Angles are compared in degrees with a wider tolerance than positions, as they are
        // recovered from the composed rotation.
        EXPECT_NEAR(t.EulerAngles().z, c.worldZRotation, 1e-3f) << c.name;
        ExpectNear(t.LossyScale(), c.lossyScale, c.name);
        // Going out to world space and back must return the same point. This holds only while no
        // scale in the chain is zero, since such a matrix has no inverse.
        ExpectNear(t.InverseTransformPoint(t.TransformPoint({ 0.25f, -4, 2 })), { 0.25f, -4, 2 }, c.name);
        Destroy(parent);
    }
}

// Different angle triples can describe one rotation, so the loop does not compare the angles
// themselves. It turns the same vector by the original and by the recovered angles and compares
// where it lands.
TEST_F(TransformTest, EulerAnglesRoundTrip)
{
    for (Vector3 euler :
        { Vector3 { 0, 0, 45 }, Vector3 { 10, 20, 30 }, Vector3 { 0, 0, 270 }, Vector3 { 80, 190, 5 } }) {
        Vector3 back = Quaternion::Euler(euler).EulerAngles();
        ExpectNear(Quaternion::Euler(back) * Vector3 { 1, 2, 3 }, Quaternion::Euler(euler) * Vector3 { 1, 2, 3 },
            "same rotation");
    }
    // A turn about one axis can be checked directly: -90 comes back as -90 + 360 = 270.
    ExpectNear(Quaternion::Euler(0, 0, -90).EulerAngles(), { 0, 0, 270 }, "angles read in [0, 360)");
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3 { 1, 0, 0 }, { 0, 1, 0 }, "z turns x towards y");
}

// SetParent keeps the world placement unless its second argument is false, in which case it keeps
// the local values. Each parent is tried both ways on the same object.
TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPlacement)
{
    const Placement parents[] = {
        { { 3, 4, 0 } },
        { { -2, 1, 5 }, { 0, 0, 90 } },
        { { 1, 1, 0 }, { 0, 0, 45 }, { 2, 2, 1 } },
        { { 0, 0, 0 }, { 0, 0, 0 }, { 4, 0.5f, 1 } },
    };
    for (const Placement& p : parents) {
        auto& newParent = GameObject::Create("NewParent");
        Place(newParent.GetTransform(), p);
        auto& moved = GameObject::Create("Moved");
        Place(moved.GetTransform(), { { 7, -3, 2 }, { 0, 0, 30 }, { 1, 2, 1 } });

        // The local values must be recomputed for the world ones to stay. Under the last parent,
        // with scale (4, 0.5, 1), the local position has to become (7 / 4, -3 / 0.5, 2) = (1.75,
        // -6, 2).
        moved.GetTransform().SetParent(&newParent.GetTransform());
        ExpectNear(moved.GetTransform().Position(), { 7, -3, 2 }, "world position stays");
        EXPECT_NEAR(moved.GetTransform().EulerAngles().z, 30, 1e-3f);
        ExpectNear(moved.GetTransform().LossyScale(), { 1, 2, 1 }, "world scale stays");

        // Without a parent, local and world values are the same, so the starting numbers must
        // reappear in the local ones after the trip through the parent.
        moved.GetTransform().SetParent(nullptr);
        ExpectNear(moved.GetTransform().LocalPosition(), { 7, -3, 2 }, "back at the root");
        ExpectNear(moved.GetTransform().LocalScale(), { 1, 2, 1 }, "back at the root");

        // The same local numbers now count from the new parent, so the object moves in the world.
        // Under the first parent it lands at (7 + 3, -3 + 4, 2) = (10, 1, 2).
        moved.GetTransform().SetParent(&newParent.GetTransform(), false);
        ExpectNear(moved.GetTransform().LocalPosition(), { 7, -3, 2 }, "local position stays");
        ExpectNear(moved.GetTransform().Position(), newParent.GetTransform().TransformPoint({ 7, -3, 2 }), "moved");
        Destroy(newParent);
        Frame();
    }
}

// A refused SetParent logs an error and leaves both parent links as they were. The second half
// shows that moving under an inactive object disables a component whose own object was never
// switched off.
TEST_F(TransformTest, ReparentingRefusesCyclesAndFollowsActivity)
{
    testsupport::LogCapture log;
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B", &a.GetTransform());
    // B already hangs under A, so this would close a loop, and any walk up the parent links would
    // never reach a root.
    a.GetTransform().SetParent(&b.GetTransform());
    a.GetTransform().SetParent(&a.GetTransform());
    EXPECT_EQ(log.Count(LogLevel::Error, "child of itself or of its own descendant"), 2);
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    EXPECT_EQ(b.GetTransform().Parent(), &a.GetTransform());

    auto& hidden = GameObject::Create("Hidden");
    hidden.SetActive(false);
    scenetest::MakeRecorded(journal, "R", {}, &b.GetTransform());
    // Drops what creating R recorded, so that the next Take returns only what the reparenting
    // causes.
    journal.Take();
    // R sits two levels below Hidden, so the change of activity has to travel down the whole moved
    // subtree.
    b.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_THAT(journal.Take(), ElementsAre("R.OnDisable"));
    b.GetTransform().SetParent(&a.GetTransform());
    EXPECT_THAT(journal.Take(), ElementsAre("R.OnEnable"));
}

// A Transform subclass that takes the place of an object's plain Transform when it is added as a
// component.
class Rect : public Transform {
public:
    Vector2 size { 100, 50 };
};

// World values read once, then a change somewhere up the chain: every read afterwards must match
// the placement composed afresh from the local values.
TEST_F(TransformTest, CachedWorldPlacementFollowsEveryChange)
{
    // Uses only local matrices and parent links, so it cannot repeat an error in a cached world
    // value. Each ancestor multiplies from the left because it applies after everything below it.
    // Before any change, the leaf's (1, 0, 0) becomes (2, 5, 0) through the middle and about
    // (0.232, 7.330, 0) through the root.
    const auto composed = [](const Transform& t) {
        Matrix4x4 m = t.LocalMatrix();
        for (const Transform* up = t.Parent(); up; up = up->Parent())
            m = up->LocalMatrix() * m;
        return m.GetPosition();
    };
    struct Case {
        const char* name;
        std::function<void(Transform& root, Transform& middle, Transform& leaf, Transform& other)> change;
    };
    const Case cases[] = {
        { "root moved",
            [](Transform& root, Transform&, Transform&, Transform&) {
                root.SetLocalPosition({ 9, 1, 0 });
            } },
        { "root turned and scaled",
            [](Transform& root, Transform&, Transform&, Transform&) {
                root.SetLocalEulerAngles({ 0, 0, 90 });
                root.SetLocalScale({ 2, 3, 1 });
            } },
        { "middle placed in world space",
            [](Transform&, Transform& middle, Transform&, Transform&) {
                middle.SetPosition({ -4, 4, 0 });
            } },
        { "middle reparented keeping locals",
            [](Transform&, Transform& middle, Transform&, Transform& other) { middle.SetParent(&other, false); } },
        { "middle reparented, then its new parent moved",
            [](Transform&, Transform& middle, Transform&, Transform& other) {
                // The move of the new parent must reach the middle and, through it, the leaf,
                // though both had their world values read under the old root.
                middle.SetParent(&other);
                other.SetLocalPosition({ 0, -7, 0 });
            } },
        { "leaf moved to the root, then the old root moved",
            [](Transform& root, Transform&, Transform& leaf, Transform&) {
                // The leaf keeps its local (1, 0, 0), which is now its world position, and the old
                // root's later move must no longer affect it.
                leaf.SetParent(nullptr, false);
                root.SetLocalPosition({ 3, 3, 3 });
            } },
        { "middle swapped for a subclass, then the root moved",
            [](Transform& root, Transform& middle, Transform&, Transform&) {
                // The middle reference names the replaced transform from here on, so it must not
                // be used again. The checks below fetch each transform anew from its GameObject
                // for the same reason.
                middle.GetGameObject().AddComponent<Rect>();
                root.SetLocalPosition({ -1, 5, 0 });
            } },
    };
    for (const Case& c : cases) {
        auto& root = GameObject::Create("Root");
        auto& middle = GameObject::Create("Middle", &root.GetTransform());
        auto& leaf = GameObject::Create("Leaf", &middle.GetTransform());
        auto& other = GameObject::Create("Other");
        Place(root.GetTransform(), { { 1, 2, 0 }, { 0, 0, 30 } });
        Place(middle.GetTransform(), { { 0, 5, 0 }, {}, { 2, 2, 1 } });
        Place(leaf.GetTransform(), { { 1, 0, 0 } });
        Place(other.GetTransform(), { { 10, 0, 0 }, { 0, 0, 45 } });
        // Reading every world position first gives the caches something to hold. Without this, the
        // later reads would compute fresh values and a missed invalidation would go unnoticed.
        for (GameObject* o : { &root, &middle, &leaf, &other })
            o->GetTransform().Position();

        c.change(root.GetTransform(), middle.GetTransform(), leaf.GetTransform(), other.GetTransform());
        for (GameObject* o : { &root, &middle, &leaf, &other }) {
            const Transform& t = o->GetTransform();
            ExpectNear(t.Position(), composed(t), c.name);
            ExpectNear(t.LocalToWorldMatrix().GetPosition(), composed(t), c.name);
        }
        // The middle ends up under root or other in every case and needs no entry. The leaf has
        // one because a case detaches it to the root.
        for (GameObject* o : { &root, &leaf, &other })
            Destroy(*o);
        Frame();
    }
}

TEST_F(TransformTest, DestroyedChildLeavesTheCacheOfItsSiblings)
{
    auto& parent = GameObject::Create("Parent");
    auto& gone = GameObject::Create("Gone", &parent.GetTransform());
    auto& stays = GameObject::Create("Stays", &parent.GetTransform());
    stays.GetTransform().SetLocalPosition({ 1, 0, 0 });
    // The result is dropped on purpose: the read makes the sibling hold a world position before
    // the other child goes away and the parent moves.
    stays.GetTransform().Position();
    Destroy(gone);
    Frame();
    parent.GetTransform().SetLocalPosition({ 0, 4, 0 });
    ExpectNear(stays.GetTransform().Position(), { 1, 4, 0 }, "sibling follows its parent");
}

// Counts the hierarchy callbacks its object receives: on a parent for children added, reordered or
// removed, on a child for a change of parent.
class ChildWatcher : public Component {
public:
    int childChanges = 0;
    int parentChanges = 0;

protected:
    void OnTransformChildrenChanged() override { ++childChanges; }
    void OnTransformParentChanged() override { ++parentChanges; }
};

// The watcher is attached before any child exists, so its count covers everything: 4 creations, 5
// reorderings to reach 9, and 1 for the child that leaves.
TEST_F(TransformTest, SiblingOrder)
{
    auto& parent = GameObject::Create("Parent");
    auto& watcher = parent.AddComponent<ChildWatcher>();
    Transform& p = parent.GetTransform();
    for (const char* name : { "a", "b", "c", "d" })
        GameObject::Create(name, &p);
    EXPECT_EQ(watcher.childChanges, 4);
    // The reference stays with the object named "c" wherever it moves, while GetChild(n) names
    // whichever child holds that place at the time.
    Transform& c = p.GetChild(2);
    EXPECT_EQ(c.GetSiblingIndex(), 2);

    c.SetSiblingIndex(0);
    EXPECT_THAT(ChildNames(p), ElementsAre("c", "a", "b", "d"));
    // The index is the place the child ends up in. Here "a" leaves place 1, "b" and "d" move up,
    // and "a" lands at 3.
    p.GetChild(1).SetSiblingIndex(3);
    EXPECT_THAT(ChildNames(p), ElementsAre("c", "b", "d", "a"));
    c.SetAsLastSibling();
    EXPECT_THAT(ChildNames(p), ElementsAre("b", "d", "a", "c"));
    // From b, d, a, c, the 99 puts "a" last, giving b, d, c, a. The -5 then puts "d" first, giving
    // d, b, c, a.
    p.GetChild(2).SetSiblingIndex(99);
    p.GetChild(1).SetSiblingIndex(-5);
    EXPECT_THAT(ChildNames(p), ElementsAre("d", "b", "c", "a")) << "indices are clamped";
    EXPECT_EQ(c.GetSiblingIndex(), 2);
    EXPECT_EQ(watcher.childChanges, 9);

    auto& other = GameObject::Create("Other");
    // Added when "c" already has its parent, so the count starts at zero and the single move makes
    // it one.
    auto& moving = c.GetGameObject().AddComponent<ChildWatcher>();
    c.SetParent(&other.GetTransform());
    EXPECT_THAT(ChildNames(p), ElementsAre("d", "b", "a"));
    EXPECT_EQ(watcher.childChanges, 10);
    EXPECT_EQ(moving.parentChanges, 1);

    // Root objects have an order too.
    other.GetTransform().SetSiblingIndex(0);
    EXPECT_THAT(scenes.GetActiveScene().GetRootGameObjects(), ElementsAre(&other, &parent));
}

// A lookup for Marker also finds SpecialMarker, because the search goes by base class as well as
// by exact type.
class Marker : public Component { };
class SpecialMarker : public Marker { };

// Searches start at the object itself and, unless told otherwise, pass over objects that are
// inactive in the hierarchy. Switching off a1 therefore hides a1x too, though a1x is active in its
// own right.
TEST_F(TransformTest, ComponentLookupInChildrenAndParents)
{
    // root
    //   a (Marker)
    //     a1 (inactive, SpecialMarker)
    //       a1x (Marker)
    //   b (SpecialMarker)
    auto& root = GameObject::Create("root");
    auto& a = GameObject::Create("a", &root.GetTransform());
    auto& a1 = GameObject::Create("a1", &a.GetTransform());
    auto& a1x = GameObject::Create("a1x", &a1.GetTransform());
    auto& b = GameObject::Create("b", &root.GetTransform());
    auto* ma = &a.AddComponent<Marker>();
    auto* ma1 = &a1.AddComponent<SpecialMarker>();
    auto* ma1x = &a1x.AddComponent<Marker>();
    auto* mb = &b.AddComponent<SpecialMarker>();
    a1.SetActive(false);

    EXPECT_EQ(root.GetComponentInChildren<Marker>(), ma);
    EXPECT_EQ(root.GetComponentInChildren<SpecialMarker>(), mb) << "skips the inactive a1";
    EXPECT_EQ(root.GetComponentInChildren<SpecialMarker>(true), ma1);
    EXPECT_THAT(root.GetComponentsInChildren<Marker>(), ElementsAre(ma, mb));
    EXPECT_THAT(root.GetComponentsInChildren<Marker>(true), ElementsAre(ma, ma1, ma1x, mb)) << "depth first";
    EXPECT_EQ(a1.GetComponentInChildren<Marker>(), nullptr) << "an inactive object finds nothing by default";
    EXPECT_EQ(ma->GetComponentInChildren<SpecialMarker>(true), ma1);

    EXPECT_EQ(a1x.GetComponentInParent<Marker>(), ma) << "skips a1x and a1, inactive in the hierarchy";
    EXPECT_EQ(a1x.GetComponentInParent<Marker>(true), ma1x);
    // The Marker on a1x itself is not a SpecialMarker, so the search goes on to a1.
    EXPECT_EQ(a1x.GetComponentInParent<SpecialMarker>(true), ma1);
    a1.SetActive(true);
    EXPECT_EQ(a1x.GetComponentInParent<SpecialMarker>(), ma1);
    EXPECT_EQ(b.GetComponentInParent<ChildWatcher>(true), nullptr);
    EXPECT_EQ(mb->GetComponentInParent<Marker>(), mb);
}

// Swapping the transform must keep everything tied to the old one: the local placement, the parent
// link and the children, whose own parent links have to lead to the new transform.
TEST_F(TransformTest, TransformSubclassReplacesThePlainTransform)
{
    auto& parent = GameObject::Create("Parent");
    auto& object = GameObject::Create("Panel", &parent.GetTransform());
    GameObject::Create("Inner", &object.GetTransform());
    object.GetTransform().SetLocalPosition({ 4, 5, 0 });
    // A Handle can be asked whether its target still exists, which a plain reference cannot. It
    // shows that the old transform is gone after the swap.
    Handle<Transform> old = object.GetTransform();

    Rect& rect = object.AddComponent<Rect>();
    EXPECT_FALSE(old);
    EXPECT_EQ(&object.GetTransform(), &rect);
    EXPECT_EQ(object.GetComponent<Transform>(), &rect);
    EXPECT_EQ(&object.AddComponent<Rect>(), &rect) << "adding it again gives the same one";
    ExpectNear(rect.LocalPosition(), { 4, 5, 0 }, "placement kept");
    EXPECT_EQ(rect.Parent(), &parent.GetTransform());
    EXPECT_THAT(ChildNames(rect), ElementsAre("Inner"));
    EXPECT_EQ(&rect.GetChild(0).Parent()->GetGameObject(), &object);
}
