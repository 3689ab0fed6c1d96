/*
 * Opens the tutorial screen over a loaded lobby and drives it one step at a time through a stub
 * tutorial. Each test opens the screen with Open(), sends steps through the shared stub, and
 * starts a raised target itself with ActivateTutorialStep after the step that names it. Time then
 * moves by RunSeconds, so the waits for a late target, a delayed pointer and the five-second limit
 * can be checked on both sides of their edges. RunReal is used where the test waits for a screen
 * to open or close.
 */
#include "TutorialGameFixture.h"

#include "hud/MainCanvas.h"
#include "hud/TutorialObject.h"
#include "onboarding/TutorialPointerPresenter.h"
#include "platform/render/Color.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/OrvaniButton.h"

#include <vector>

namespace {

using namespace gametest;

// The overlay pushed through the game's navigation with a tutorial whose steps the test sends.
class TutorialScreenIntegrationTest : public TutorialGameFixture {
protected:
    // The base fixture comes first because LoadGame builds on it. A failed ASSERT here is a fatal
    // failure in SetUp, so GoogleTest skips the test body and no test runs without a lobby.
    void SetUp() override
    {
        TutorialGameFixture::SetUp();
        LoadGame();
        ASSERT_NE(ReachLobby(), nullptr);
    }
    // Keeps the tutorial in `stub` before the push, so the test can go on sending steps to the
    // same object the screen was given. EXPECT is used because ASSERT macros return void and
    // cannot stand in a function that returns a reference.
    TutorialScreen& Open(std::shared_ptr<StubTutorial> tutorial)
    {
        stub = std::move(tutorial);
        App().Navigation().Push<TutorialScreen>(TutorialScreenIntent { stub }, true);
        auto* screen = WaitForTop<TutorialScreen>();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    TutorialScreen& Open() { return Open(Stub(TutorialType::Chest)); }

    // A pressable target on the main canvas; `active` false leaves it waiting to slide in.
    TutorialClickable& Target(const std::string& id, bool active = true)
    {
        auto& root = engine::GameObject::Find("MainCanvas")->GetComponent<MainCanvas>()->RootRect();
        auto& object = engine::GameObject::Create("Target" + id, &root);
        object.AddComponent<engine::RectTransform>().SetSizeDelta({ 200, 100 });
        object.AddComponent<engine::Image>().color = engine::Color::FromBytes(200, 80, 80);
        object.AddComponent<OrvaniButton>();
        auto& clickable = object.AddComponent<TutorialClickable>();
        clickable.Init(id);
        object.SetActive(active);
        return clickable;
    }
    // Builds a step from its parts; whatever is left out stays empty. The default anchor of 0 is
    // not a position at the bottom: the screen puts the box at its default height for it.
    static TutorialStepData Step(std::optional<std::string> text, std::shared_ptr<const TutorialPointer> pointer = {},
        std::optional<std::string> target = {}, float anchor = 0)
    {
        TutorialStepData data;
        data.Text = std::move(text);
        data.Pointer = std::move(pointer);
        data.TutorialObjectId = std::move(target);
        data.TextAnchor = anchor;
        return data;
    }
    static std::shared_ptr<PointTutorialPointer> PointAt(const std::string& id, bool delayed)
    {
        auto pointer = std::make_shared<PointTutorialPointer>();
        pointer->TutorialButtonTargetId = id;
        pointer->NeedDelay = delayed;
        return pointer;
    }
    // Counts pointer views under the main container, leaving out those already marked for
    // destruction, since such a view can still hang in the tree after it has been replaced.
    static int PointerViews(const TutorialScreen& screen)
    {
        int live = 0;
        for (auto* view : screen.mainContainer->GetGameObject().GetComponentsInChildren<TutorialPointerPresenter>(true))
            if (!view->GetGameObject().IsDestroyRequested())
                ++live;
        return live;
    }
    // Looks only at the top of the navigation, so it holds as soon as another screen is on top.
    bool Closed() { return Top<TutorialScreen>() == nullptr; }

    std::shared_ptr<StubTutorial> stub;
};

// The rows run in order on one screen, and each result depends on the row before. "Again" is typed
// only because the empty text before it hid the box, while "Now tap" appears whole because "Merge
// these" was still showing.
TEST_F(TutorialScreenIntegrationTest, TheTextBoxTypesNewTextOnlyWhenItWasHidden)
{
    struct TextCase {
        std::optional<std::string> text;
        bool shown;
        bool typing;
    };
    const std::vector<TextCase> cases {
        { "Merge these", true, true }, { "Merge these", true, false }, // the same text does not start again
        { "Now tap", true, false }, // shown already: the whole text at once
        { std::nullopt, false, false }, { "", false, false }, { "Again", true, true }, // after an empty one it is typed
    };
    auto& screen = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>"));
        // Finishes typing left over from the row before, so IsWriting afterwards tells only of the
        // text just sent.
        screen.textBoxLabel->FastForward();
        stub->Send(Step(c.text));
        EXPECT_EQ(screen.textBoxContent->ActiveSelf(), c.shown);
        EXPECT_EQ(screen.textBoxLabel->IsWriting(), c.typing);
        // The text may be read here because no row marked as shown has an empty optional.
        if (c.shown) {
            EXPECT_EQ(ShownText(screen), *c.text);
        }
    }
}

TEST_F(TutorialScreenIntegrationTest, AnAnchorOfZeroPlacesTheBoxAtItsDefault)
{
    auto& screen = Open();
    // Each zero follows another anchor, so a box that simply kept its last place would fail: after
    // 0.55 it must go to 0.1, not stay.
    for (const float anchor : { 0.55f, 0.0f, 0.2f, 0.0f }) {
        stub->Send(Step("Text", {}, {}, anchor));
        EXPECT_NEAR(TextAnchor(screen), anchor == 0 ? 0.1f : anchor, 1e-5) << anchor;
    }
}

// The half second before activation shows that the delay counts from the moment the target turns
// active, not from the start of the step. The checks then fall at 0.05 s and 0.15 s, on either
// side of 100 ms.
TEST_F(TutorialScreenIntegrationTest, ATargetThatTurnsActiveLateIsRaisedAbout100msAfter)
{
    auto& target = Target("Late", false);
    auto& screen = Open();
    stub->Send(Step("Press it", PointAt("Late", false), "Late"));
    screen.ActivateTutorialStep("Late");
    RunSeconds(0.5);
    EXPECT_FALSE(target.IsRaised());
    target.GetGameObject().SetActive(true);
    RunSeconds(0.05);
    EXPECT_FALSE(target.IsRaised());
    RunSeconds(0.1);
    EXPECT_TRUE(target.IsRaised());
    auto* canvas = target.GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingLayerName(), "UITutorial");
    EXPECT_EQ(canvas->SortingOrder(), 32767);
}

// The second step arrives 0.2 s into the wait and names no target. The old target then turns
// active and gets a full second, ten times the usual delay, so a wait that had outlived its step
// would show up as a raise.
TEST_F(TutorialScreenIntegrationTest, AStepChangeDuringTheWaitRaisesNothing)
{
    auto& target = Target("Old", false);
    auto& screen = Open();
    stub->Send(Step("First", PointAt("Old", false), "Old"));
    screen.ActivateTutorialStep("Old");
    RunSeconds(0.2);
    stub->Send(Step("Second"));
    target.GetGameObject().SetActive(true);
    RunSeconds(1.0);
    EXPECT_FALSE(target.IsRaised());
    EXPECT_FALSE(stub->IsCompleted());
}

// The second update comes 0.1 s after the first, while both pointers ask for a delay. After
// another 0.6 s one live view must remain, and it must be the second pointer's.
TEST_F(TutorialScreenIntegrationTest, TwoPointerUpdatesInQuickSuccessionLeaveOneView)
{
    Target("One");
    Target("Two");
    auto& screen = Open();
    stub->Send(Step("First", PointAt("One", true)));
    RunSeconds(0.1);
    // Held in a local because the presenter's pointer is later compared by address, not by its
    // target id.
    auto second = PointAt("Two", true);
    stub->Send(Step("Second", second));
    RunSeconds(0.6);
    EXPECT_EQ(PointerViews(screen), 1);
    ASSERT_NE(screen.PointerPresenter(), nullptr);
    EXPECT_EQ(screen.PointerPresenter()->Pointer(), second.get());
    // A point pointer blocks the whole screen around its raised target.
    EXPECT_TRUE(screen.allScreenBlocker->ActiveSelf());
    EXPECT_FALSE(screen.upperScreenBlocker->ActiveSelf());
}

// The checks at 4.8 s and 5.2 s bracket the five-second limit. The log must name the target's id
// in quotes, so the missing object can be found from the message.
TEST_F(TutorialScreenIntegrationTest, ATargetThatNeverTurnsActiveEndsTheTutorialAfterFiveSeconds)
{
    Target("Never", false);
    auto& screen = Open();
    stub->Send(Step("Waiting", PointAt("Never", false), "Never"));
    screen.ActivateTutorialStep("Never");
    RunSeconds(4.8);
    EXPECT_FALSE(stub->IsCompleted());
    RunSeconds(0.4);
    EXPECT_TRUE(stub->IsCompleted());
    EXPECT_TRUE(log.Contains("'Never'"));
    ASSERT_TRUE(RunReal([&] { return Closed(); }));
    // Nothing is left over the lobby: its Play button takes the tap.
    Click("PlayButton");
    EXPECT_TRUE(RunReal([&] { return Top<MetagameScreen>() == nullptr; }));
}

TEST_F(TutorialScreenIntegrationTest, APressedTargetRunsItsOwnActionThenDrops)
{
    auto& target = Target("Press");
    bool raisedDuringAction = false;
    int actions = 0;
    // Records the raised state inside the click action, which shows the order: the target is still
    // raised while its own action runs and is lowered only after it.
    target.GetComponent<OrvaniButton>()->onClick.AddListener([&] {
        ++actions;
        raisedDuringAction = target.IsRaised();
    });
    auto& screen = Open();
    stub->Send(Step("Press it", PointAt("Press", false), "Press"));
    screen.ActivateTutorialStep("Press");
    RunSeconds(0.3);
    ASSERT_TRUE(target.IsRaised());
    Click(target.GetGameObject());
    EXPECT_EQ(actions, 1) << "the raised target takes the tap through the overlay";
    EXPECT_TRUE(raisedDuringAction);
    EXPECT_FALSE(target.IsRaised());
    // The press has already lowered the target; ending the step afterwards must leave it lowered.
    screen.DeactivateTutorialStep("Press");
    EXPECT_FALSE(target.IsRaised());
}

// Moving to the second step does not lower the first target, so both are raised when the tutorial
// completes. Both must be lowered as soon as Complete returns, before the screen has closed.
TEST_F(TutorialScreenIntegrationTest, CompletionLowersEveryTargetTheScreenRaised)
{
    auto& first = Target("First");
    auto& second = Target("Second");
    auto& screen = Open();
    stub->Send(Step("One", {}, "First"));
    screen.ActivateTutorialStep("First");
    RunSeconds(0.3);
    stub->Send(Step("Two", {}, "Second"));
    screen.ActivateTutorialStep("Second");
    RunSeconds(0.3);
    ASSERT_TRUE(first.IsRaised());
    ASSERT_TRUE(second.IsRaised());
    stub->Complete();
    EXPECT_FALSE(first.IsRaised());
    EXPECT_FALSE(second.IsRaised());
    EXPECT_TRUE(RunReal([&] { return Closed(); }));
}

} // namespace
