/*
 * Checks how the postcard view zooms, pans and reveals props, using a scene built by the real
 * factory on a 1080 by 1920 screen. Pointer calls move a target, and the container that holds the
 * picture follows it when frames run; the touch smoothing times are zero, so a few frames suffice.
 * Limits are looser while a finger is down and tighten on release, which is why many tests look at
 * the position both before and after the release. Time advances only through the frames a test
 * runs, so gaps and delays are exact.
 */
#include "PostcardSceneFixture.h"
#include "platform/render/Texture.h"
#include "platform/scene/Collider2D.h"
#include "progression/Order.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace scenetest;
using Mode = PostcardImagePresenter::Mode;

// Distance at which the 1440 high picture fills the view: half the height, 720, divided by the
// tangent of 30 degrees, half of the 60 degree field of view. This gives about 1247.
constexpr float HeightFit = 720 / 0.57735027f;
// Distance at which the full 1080 width is visible: the 1920 high screen then spans 1920 units, so
// half is 960 and the distance about 1663.
constexpr float WidthFit = 960 / 0.57735027f;
// At the height fit 1440 units are visible vertically and 810 horizontally. The picture is 270
// wider than that, which leaves 135 to pan on either side.
constexpr float Margin = 135; // (1080 - 1080 x 1440 / 1920) / 2

class PostcardImagePresenterTest : public PostcardSceneFixture {
protected:
    // The target is where the view should go and changes as soon as input is handled; the
    // container is what is seen and catches up in later frames.
    float TargetZ(const PostcardImagePresenter& p) const { return p.target->Position().z; }
    float ContainerZ(const PostcardImagePresenter& p) const { return p.postcardContainer->Position().z; }
    // Presses and releases without a frame in between, so a tap takes no time on the test clock.
    void Tap(PostcardImagePresenter& p, engine::Vector2 at)
    {
        p.OnPointerDown(0, at);
        p.OnPointerUp(0, at);
    }
};

TEST_F(PostcardImagePresenterTest, FitsTheHeightOnEntryAndKnowsTheWidthFit)
{
    auto& scene = Build({});
    // The first frame reads the entry target's zoom; the clamp has taken it back by the second.
    EXPECT_NEAR(scene.ZoomValue(), 0.05f, 1e-4f);
    // The fixture's Build has already run the first frame, so this is the second.
    RunFrames(1);
    EXPECT_NEAR(scene.HeightFitPosition().z, HeightFit, 0.01f);
    EXPECT_NEAR(scene.WidthFitPosition().z, WidthFit, 0.01f);
    // The entry target (0.95 of the height fit) lies nearer than the range allows without a pinch.
    EXPECT_NEAR(ContainerZ(scene), HeightFit, 0.01f);
    EXPECT_TRUE(scene.PositionIsReset());
    EXPECT_EQ(scene.CurrentMode(), Mode::Focusing);
    EXPECT_FLOAT_EQ(scene.ZoomValue(), 0);
}

TEST_F(PostcardImagePresenterTest, DoubleTapTogglesBetweenTheFitsOnlyWithinTimeAndDistance)
{
    struct Case {
        const char* name;
        engine::Vector2 first;
        engine::Vector2 second;
        double gap;
        bool toggles;
    };
    // The accepted pair lies 25 pixels apart, the rejected one 60, and the time limit falls
    // between 0.2 and 0.3 s. The last pair is close and quick enough, about 14 pixels and 0.1 s,
    // but a release at the origin does not count as a first tap.
    const std::vector<Case> cases {
        { "quick and close", { 540, 960 }, { 560, 975 }, 0.2, true },
        { "too slow", { 540, 960 }, { 540, 960 }, 0.3, false },
        { "too far", { 540, 960 }, { 600, 960 }, 0.1, false },
        { "first released at the origin", { 0, 0 }, { 10, 10 }, 0.1, false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto& scene = Build({});
        RunFrames(30);
        Tap(scene, test.first);
        // One long frame makes up the whole gap between the taps.
        RunFrames(1, test.gap);
        scene.OnPointerDown(0, test.second);
        // The toggle happens on the second press, before the finger is lifted.
        EXPECT_NEAR(TargetZ(scene), test.toggles ? WidthFit : HeightFit, 0.5f);
        scene.OnPointerUp(0, test.second);
        RunFrames(2);
        EXPECT_NEAR(ContainerZ(scene), test.toggles ? WidthFit : HeightFit, 0.5f);
        if (test.toggles) {
            // The next double tap goes back.
            RunFrames(1, 1.0);
            // A full second has passed, so this tap starts a new pair instead of joining the
            // previous one.
            Tap(scene, test.first);
            RunFrames(1, 0.1);
            Tap(scene, test.second);
            RunFrames(2);
            EXPECT_NEAR(ContainerZ(scene), HeightFit, 0.5f);
        }
        // Each case builds its own scene, so the old one is removed first and a frame is run
        // before the next.
        engine::Destroy(scene.GetGameObject());
        RunFrames(1);
    }
}

TEST_F(PostcardImagePresenterTest, PinchNearerEasesBackOnReleaseWhilePinchOutToTheWidthFitStays)
{
    auto& scene = Build({});
    RunFrames(30);
    // Spread the fingers: the view comes nearer than the height fit while they are down.
    scene.OnPointerDown(0, { 440, 960 });
    scene.OnPointerDown(1, { 640, 960 });
    for (int step = 1; step <= 4; ++step) {
        scene.OnDrag(1, { 640.0f + 40 * step, 960 });
        RunFrames(1);
    }
    EXPECT_LT(ContainerZ(scene), HeightFit - 50);
    // Half the height fit is the nearest the view may come while the fingers are down.
    EXPECT_GE(ContainerZ(scene), HeightFit * 0.5f - 0.01f);
    EXPECT_GT(scene.ZoomValue(), 0);
    scene.OnPointerUp(1, { 800, 960 });
    scene.OnPointerUp(0, { 440, 960 });
    RunFrames(2);
    EXPECT_NEAR(ContainerZ(scene), HeightFit, 0.01f);

    // Bring them together far: past the width fit while held, the width fit after release.
    RunFrames(1, 1.0);
    scene.OnPointerDown(0, { 140, 960 });
    scene.OnPointerDown(1, { 940, 960 });
    for (int step = 1; step <= 12; ++step) {
        // The distance between the fingers shrinks from 800 to 80 pixels, far enough to run into
        // the outer limit.
        scene.OnDrag(1, { 940.0f - 60 * step, 960 });
        RunFrames(1);
    }
    // While held, the view may go four margins, 540 units, beyond the width fit, to about 2203.
    EXPECT_NEAR(ContainerZ(scene), WidthFit + 4 * Margin, 0.01f);
    scene.OnPointerUp(1, { 220, 960 });
    scene.OnPointerUp(0, { 140, 960 });
    RunFrames(30);
    EXPECT_NEAR(ContainerZ(scene), WidthFit, 0.01f);
}

TEST_F(PostcardImagePresenterTest, OneFingerPanWaitsOutTheCooldownAfterASecondFinger)
{
    auto& scene = Build({});
    RunFrames(30);
    scene.OnPointerDown(0, { 540, 960 });
    scene.OnPointerDown(1, { 700, 960 });
    scene.OnPointerUp(1, { 700, 960 });
    // Taken after the second finger has left, so any later change comes from the remaining finger.
    const auto before = scene.target->Position();
    // 0.05 s of 0.02 s frames: three drags count it down, the fourth pans.
    for (int drag = 1; drag <= 3; ++drag) {
        RunFrames(1, 0.02);
        scene.OnDrag(0, { 540.0f + 10 * drag, 960 });
        EXPECT_FLOAT_EQ(scene.target->Position().x, before.x) << "drag " << drag;
    }
    RunFrames(1, 0.02);
    // By now 0.08 s have passed since the second finger lifted, more than the cooldown, and the
    // same kind of drag takes effect.
    scene.OnDrag(0, { 580, 960 });
    EXPECT_GT(std::abs(scene.target->Position().x - before.x), 1);
}

TEST_F(PostcardImagePresenterTest, PanStaysInsideThePictureOnceReleased)
{
    auto& scene = Build({});
    RunFrames(30);
    scene.OnPointerDown(0, { 540, 960 });
    scene.OnDrag(0, { 1080, 1900 });
    RunFrames(1);
    // Held: the horizontal limit gives way by twice the margin.
    EXPECT_NEAR(scene.target->Position().x, 3 * Margin, 0.5f);
    scene.OnPointerUp(0, { 1080, 1900 });
    RunFrames(2);
    // The limit is back at one margin after the release. Vertically there is no room at the height
    // fit, so y returns to 0 although the drag also went down the screen.
    EXPECT_NEAR(scene.postcardContainer->Position().x, Margin, 0.5f);
    EXPECT_NEAR(scene.postcardContainer->Position().y, 0, 0.5f);
}

TEST_F(PostcardImagePresenterTest, PopulateAwardsAPropWhenAllItsIdsAreReached)
{
    struct Case {
        std::vector<std::string> completed;
        bool a, bAndFountain, removedByA;
    };
    // Completing A also reaches the fountain change, yet the prop that lists both B and fountain
    // needs B too. B alone does not reach the fountain, so only the last case shows it.
    const std::vector<Case> cases {
        { {}, false, false, true },
        { { "A" }, true, false, false },
        { { "B" }, false, false, true },
        { { "A", "B" }, true, true, false },
    };
    for (const auto& test : cases) {
        auto& scene = Build(test.completed);
        EXPECT_EQ(Shown(Prop(scene, "A")), test.a);
        EXPECT_EQ(Shown(Prop(scene, "fountain")), test.bAndFountain);
        // A prop with several ids is filed under each of them, with the spaces around the ids
        // trimmed.
        EXPECT_EQ(&Prop(scene, "B"), &Prop(scene, "fountain"));
        // The second prop under A works the other way round: it is visible from the start and
        // disappears once A is completed.
        EXPECT_EQ(Shown(Prop(scene, "A", 1)), test.removedByA);
        engine::Destroy(scene.GetGameObject());
        RunFrames(1);
    }
}

TEST_F(PostcardImagePresenterTest, RevealRunsItsTimedSequenceAndIgnoresInteractableMeanwhile)
{
    auto& scene = Build({});
    std::vector<std::pair<std::string, double>> events;
    auto start
        = scene.ItemAnimationStart.Subscribe([&](auto&) { events.emplace_back("start", clockAndLoop.clock.Time()); });
    auto end
        = scene.ItemAnimationComplete.Subscribe([&](auto&) { events.emplace_back("end", clockAndLoop.clock.Time()); });
    const double begun = clockAndLoop.clock.Time();
    // The order is recorded in the data before its reveal is started.
    data->CompletedOrderIds.push_back("A");
    ASSERT_TRUE(scene.SetOrderComplete("A"));
    EXPECT_EQ(scene.CurrentMode(), Mode::OrderComplete);
    scene.SetInteractable(false);
    // A request to switch off interaction during the reveal changes neither the collider nor the
    // mode.
    EXPECT_TRUE(scene.dragCollider->Enabled());
    EXPECT_EQ(scene.CurrentMode(), Mode::OrderComplete);

    RunFrames(25, 0.02); // past the 0.3 s wait: the view goes to the prop's marker
    EXPECT_NEAR(scene.target->Position().x, 120, 0.01f);
    EXPECT_NEAR(scene.target->Position().z, HeightFit, 0.01f); // the marker's 900 is nearer than allowed
    EXPECT_FALSE(Shown(Prop(scene, "A")));
    // Another 4 s, well past the expected end at 2.3 s.
    RunFrames(200, 0.02);
    ASSERT_EQ(events.size(), 2u);
    // 0.3 s before the sequence plus 1 s before the item animation. The tolerance leaves room for
    // one 0.02 s frame.
    EXPECT_NEAR(events[0].second - begun, 1.3, 0.03);
    // 1 s after the clips, plus the zoom time in force when it began (Focusing's, 0 here).
    EXPECT_NEAR(events[1].second - begun, 2.3, 0.03);
    EXPECT_TRUE(Shown(Prop(scene, "A")));
    EXPECT_EQ(scene.CurrentMode(), Mode::Focusing);
    // An empty or unknown id is refused and starts no sequence.
    EXPECT_FALSE(scene.SetOrderComplete(""));
    EXPECT_FALSE(scene.SetOrderComplete("unknown"));
}

TEST_F(PostcardImagePresenterTest, RevealOfAnIdWhosePropsWaitForMoreStillRaisesBothEvents)
{
    auto& scene = Build({});
    int started = 0, completed = 0;
    auto start = scene.ItemAnimationStart.Subscribe([&](auto&) { ++started; });
    auto end = scene.ItemAnimationComplete.Subscribe([&](auto&) { ++completed; });
    // "C, B" needs B as well; nothing shows, the sequence runs.
    ASSERT_TRUE(scene.SetOrderComplete("C"));
    RunFrames(200, 0.02);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Shown(Prop(scene, "C")));
    // The prop for C has no marker, so the view does not move sideways.
    EXPECT_NEAR(scene.target->Position().x, 0, 0.01f);
}

TEST_F(PostcardImagePresenterTest, ARevealOfTheSecondIdShowsAPropNeedingAnOrderAndASceneChange)
{
    // A has already reached the fountain, so B is the one id still lacking.
    auto& scene = Build({ "A" });
    EXPECT_FALSE(Shown(Prop(scene, "B")));
    ASSERT_TRUE(scene.SetOrderComplete("B"));
    RunFrames(200, 0.02);
    EXPECT_TRUE(Shown(Prop(scene, "B")));
    // And after a restart, with B recorded.
    data->CompletedOrderIds.push_back("B");
    engine::Destroy(scene.GetGameObject());
    RunFrames(1);
    EXPECT_TRUE(Shown(Prop(Build({ "A", "B" }), "B")));
}

TEST_F(PostcardImagePresenterTest, ViewTargetGoesToTheMarkedPropAndResetComesBack)
{
    auto& scene = Build({});
    // The first story order is A, whose prop carries the marker at 120, -80.
    const auto order = postcard->StoryOrders().front();
    scene.SetViewTarget(*order);
    RunFrames(2);
    EXPECT_NEAR(scene.postcardContainer->Position().x, 120, 0.01f);
    // The picture fills the height at this zoom, so the marker's y is held at 0.
    EXPECT_NEAR(scene.postcardContainer->Position().y, 0, 0.01f);
    EXPECT_FALSE(scene.PositionIsReset());
    // The return value is the duration of the move, for callers that wait for it.
    EXPECT_FLOAT_EQ(scene.ResetPosition(), scene.playerTouchMoveTime);
    EXPECT_EQ(scene.CurrentMode(), Mode::PlayerControl);
    EXPECT_NEAR(scene.target->Position().z, HeightFit, 0.01f);
}

TEST_F(PostcardImagePresenterTest, BlurredSnapshotIsAQuarterOfTheScreenAndTheCallersToKeep)
{
    auto& scene = Build({});
    const auto snapshot = scene.GetBlurredImage();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->Width(), 270);
    EXPECT_EQ(snapshot->Height(), 480);
    EXPECT_EQ(cameraTarget.RenderCount(), 1);
    // A count of one shows that the presenter keeps no reference to the texture.
    EXPECT_EQ(snapshot.use_count(), 1);
}

} // namespace
