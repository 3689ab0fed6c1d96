#include "screenkit/NavigationFixture.h"

#include "support/LogCapture.h"

#include "platform/anim/Animator.h"
#include "platform/core/Awaitables.h"
#include "services/analytics/Analytics.h"
#include "services/core/SDK.h"
#include "shell/ScreenTracker.h"

#include <gmock/gmock.h>

using namespace lumvale;
using namespace screenkittest;
using ::testing::ElementsAre;

namespace {

using NavigationScreenTest = NavigationFixture<>;

TEST_F(NavigationScreenTest, PushAndPopRunTheHooksAndEventsInOrder)
{
    host->Push<ScreenA>(false);
    host->Push<ScreenB>(false);
    EXPECT_THAT(TakeJournal(),
        ElementsAre(
            "pushed:A", "A.loading", "A.loaded", "A.suspend", "suspended:A", "pushed:B", "B.loading", "B.loaded"));
    EXPECT_THAT(StackNames(), ElementsAre("A", "B"));
    EXPECT_TRUE(host->Stack()[0]->IsSuspended());

    auto closed = host->Stack()[1]->CloseTask();
    auto pop = host->Pop(false);
    EXPECT_TRUE(pop.IsCompleted());
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_FALSE(closed.Result());
    EXPECT_THAT(TakeJournal(), ElementsAre("B.close", "A.resume", "resumed:A"));
    EXPECT_THAT(StackNames(), ElementsAre("A"));
    EXPECT_FALSE(host->Stack()[0]->IsSuspended());
}

TEST_F(NavigationScreenTest, ReplaceSuspendsTheScreenBelowTwiceAndNavigateToDoesNotResumeIt)
{
    host->Push<ScreenA>(false);
    host->Push<ScreenB>(false);
    TakeJournal();
    host->Replace<ScreenC>();
    EXPECT_THAT(StackNames(), ElementsAre("A", "C"));
    EXPECT_THAT(TakeJournal(), ElementsAre("B.close", "A.suspend", "suspended:A", "pushed:C", "C.loading", "C.loaded"));

    auto navigated = host->NavigateTo<ScreenB>(false, false);
    ASSERT_TRUE(navigated.IsCompleted());
    EXPECT_EQ(navigated.Result()->name, "B");
    EXPECT_THAT(TakeJournal(), ElementsAre("C.close", "A.suspend", "suspended:A", "pushed:B", "B.loading", "B.loaded"));
}

TEST_F(NavigationScreenTest, PopsOnShortStacks)
{
    auto emptyPop = host->Pop(true);
    EXPECT_TRUE(emptyPop.IsCompleted());
    host->PopToRoot(true);
    host->PopEverything(true);
    EXPECT_TRUE(TakeJournal().empty());

    host->Push<ScreenA>(false);
    TakeJournal();
    host->PopToRoot(false);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.resume", "resumed:A"));

    host->Push<ScreenB>(false);
    host->Push<ScreenB>(false);
    TakeJournal();
    host->PopTo<ScreenC>(false);
    EXPECT_THAT(StackNames(), ElementsAre("A"));
    EXPECT_THAT(TakeJournal(), ElementsAre("B.close", "B.close", "A.resume", "resumed:A"));

    host->Push<ScreenB>(false);
    host->Push<ScreenC>(false);
    host->PopTo<ScreenB>(false);
    EXPECT_THAT(StackNames(), ElementsAre("A", "B"));

    host->PopEverything(false);
    EXPECT_TRUE(host->Stack().empty());
}

TEST_F(NavigationScreenTest, SortingOrdersAndHiddenScreens)
{
    host->UseSortingOverrides = true;
    host->DisableHiddenScreens = true;
    factory->ScreenTemplates.insert(factory->ScreenTemplates.begin(), TemplateOf<ScreenC>("C", false, true));
    auto* a = host->Push<ScreenA>(false);
    auto* b = host->Push<ScreenB>(false);
    EXPECT_EQ(a->GetComponent<engine::Canvas>()->SortingOrder(), 100);
    EXPECT_EQ(b->GetComponent<engine::Canvas>()->SortingOrder(), 200);
    EXPECT_TRUE(b->GetComponent<engine::Canvas>()->OverrideSorting());
    EXPECT_NE(b->GetComponent<engine::GraphicRaycaster>(), nullptr);
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());

    // A transparent screen leaves the one below it visible.
    host->Push<ScreenC>(false);
    EXPECT_TRUE(b->GetGameObject().ActiveSelf());
    auto popC = host->Pop(false);
    auto popB = host->Pop(false);
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
}

TEST_F(NavigationScreenTest, InputKeysBlockUntilTheLastIsReleased)
{
    struct Step {
        bool disable;
        const char* key;
        bool enabledAfter;
    };
    const std::vector<Step> steps = {
        { true, "a", false },
        { true, "b", false },
        { false, "a", false },
        { false, "b", true },
        { true, "c", false },
        { true, "c", false },
        { false, "c", true },
    };
    for (const auto& step : steps) {
        if (step.disable)
            host->DisableInput(step.key);
        else
            host->EnableInput(step.key);
        SCOPED_TRACE(std::string(step.disable ? "disable " : "enable ") + step.key);
        EXPECT_EQ(host->InputEnabled(), step.enabledAfter);
        EXPECT_EQ(raycaster->Enabled(), step.enabledAfter);
        EXPECT_EQ(blocker->ActiveSelf(), !step.enabledAfter);
    }
    host->DisableInputUponAnimations = false;
    host->DisableInput("d");
    EXPECT_FALSE(host->InputEnabled());
    EXPECT_TRUE(raycaster->Enabled());
}

TEST_F(NavigationScreenTest, TheBackKeyReachesTheTopScreenOnlyWhileNoKeyIsHeld)
{
    PressBack();
    EXPECT_TRUE(TakeJournal().empty());

    host->Push<ScreenA>(false);
    auto* b = host->Push<ScreenB>(false);
    TakeJournal();
    host->DisableInput("tutorial");
    PressBack();
    EXPECT_TRUE(TakeJournal().empty());

    host->EnableInput("tutorial");
    b->AndroidBackClosesScreen = false;
    PressBack();
    EXPECT_THAT(TakeJournal(), ElementsAre("B.back"));
    b->AndroidBackClosesScreen = true;
    PressBack();
    RunFrames(1);
    EXPECT_THAT(TakeJournal(), ElementsAre("B.back", "B.close", "A.resume", "resumed:A"));
    EXPECT_THAT(StackNames(), ElementsAre("A"));

    host->HandleAndroidBackButton = false;
    PressBack();
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(NavigationScreenTest, AMissingTemplateFailsThePushBeforeAnythingChangesAndIsLoggedOnce)
{
    testsupport::LogCapture log;
    host->Push<ScreenA>(false);
    TakeJournal();
    EXPECT_THROW(host->Push<Unlisted>(false), std::runtime_error);
    EXPECT_THROW(host->Push<Unlisted>(true), std::runtime_error);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Can't find screen with name 'Unlisted' in navigation pool."), 1);
    EXPECT_THAT(StackNames(), ElementsAre("A"));
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(NavigationScreenTest, TemplatesOfDerivedScreensMatchTheirBaseType)
{
    auto* screen = host->Push<TestScreen>(false);
    EXPECT_EQ(screen->name, "A");
    EXPECT_EQ(UIScreenFactory::GetScreenTemplate<TestScreen>(), factory->ScreenTemplates[0]);
    EXPECT_EQ(UIScreenFactory::GetScreenTemplate<ScreenB>(), factory->ScreenTemplates[1]);
}

TEST_F(NavigationScreenTest, OpenAndCloseAnimationsFollowTheScreenController)
{
    factory->ScreenTemplates = { TemplateOf<ScreenA>("A"), TemplateOf<ScreenB>("B", true) };
    host->Push<ScreenA>(false);
    auto* b = host->Push<ScreenB>(true);
    auto* animator = b->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Open"));
    auto* group = b->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0);
    ASSERT_TRUE(RunUntil([&] { return animator->GetCurrentAnimatorStateInfo().IsName("Idle"); }, 60));
    EXPECT_FLOAT_EQ(group->alpha, 1);

    auto closed = b->CloseTask();
    b->Close();
    EXPECT_THAT(StackNames(), ElementsAre("A"));
    EXPECT_FALSE(host->InputEnabled());
    EXPECT_FALSE(raycaster->Enabled());
    RunFrames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Close"));
    EXPECT_FALSE(closed.IsCompleted());
    ASSERT_TRUE(RunUntil([&] { return closed.IsCompleted(); }, 60));
    EXPECT_TRUE(host->InputEnabled());
    EXPECT_TRUE(raycaster->Enabled());
    RunFrames(1);
    EXPECT_EQ(root->GetComponentsInChildren<ScreenB>(true).size(), 0u);
}

TEST_F(NavigationScreenTest, AScreenPushedWithoutAnimationClosesAtOnce)
{
    factory->ScreenTemplates = { TemplateOf<ScreenA>("A", true) };
    auto* a = host->Push<ScreenA>(false);
    auto closed = a->CloseTask();
    a->Close();
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(host->InputEnabled());
}

TEST_F(NavigationScreenTest, APopThatFailsPartWayStillFinishes)
{
    testsupport::LogCapture log;
    host->Push<ScreenA>(false);
    auto* b = host->Push<ScreenB>(false);
    b->throwOnClose = true;
    b->SetCloseResult(true);
    auto closed = b->CloseTask();
    TakeJournal();
    auto pop = host->Pop(true);
    EXPECT_TRUE(pop.IsCompleted());
    EXPECT_FALSE(pop.IsFaulted());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "NavigationScreen::PopInternal exception: boom"), 1);
    ASSERT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(closed.Result());
    EXPECT_TRUE(host->InputEnabled());
    EXPECT_THAT(TakeJournal(), ElementsAre("B.close", "A.resume", "resumed:A"));
    RunFrames(1);
    EXPECT_EQ(root->GetComponentsInChildren<ScreenB>(true).size(), 0u);
}

// A screen whose close animation fails after the pop took the input key.
class FailingCloseScreen : public TestScreen {
public:
    engine::Task<> StartCloseAnimation() override
    {
        co_await engine::NextFrame();
        throw std::runtime_error("clip missing");
    }
};

TEST_F(NavigationScreenTest, AFailingCloseAnimationReleasesTheInputKey)
{
    testsupport::LogCapture log;
    factory->ScreenTemplates = { TemplateOf<ScreenA>("A"), TemplateOf<FailingCloseScreen>("F") };
    host->Push<ScreenA>(false);
    auto* failing = host->Push<FailingCloseScreen>(false);
    auto closed = failing->CloseTask();
    auto pop = host->Pop(true);
    EXPECT_FALSE(host->InputEnabled());
    RunFrames(2);
    EXPECT_TRUE(pop.IsCompleted());
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(host->InputEnabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "NavigationScreen::PopInternal exception: clip missing"), 1);
    EXPECT_FALSE(host->Stack().back()->IsSuspended());
}

TEST_F(NavigationScreenTest, ShownScreensAreLoggedAndTrackedByTheShell)
{
    class ShownScreen : public TestScreen {
    public:
        std::optional<orvani::analytics::Event> ScreenShownEvent() override
        {
            orvani::analytics::Event event;
            event.ScreenName = "Shop";
            return event;
        }
    };
    auto analytics = std::make_shared<orvani::Analytics>();
    orvani::SDK::AnalyticsSlot().Set(analytics);
    factory->ScreenTemplates = { TemplateOf<ScreenA>("A"), TemplateOf<ShownScreen>("S") };
    ScreenTracker tracker(*host);

    auto* a = host->Push<ScreenA>(false);
    EXPECT_EQ(analytics->LastShownScreenName, "App_Start");
    EXPECT_EQ(tracker.CurrentScreen(), a);
    auto* shown = host->Push<ShownScreen>(false);
    EXPECT_EQ(analytics->LastShownScreenName, "Shop");
    EXPECT_EQ(tracker.CurrentScreen(), shown);
    auto pop = host->Pop(false);
    EXPECT_EQ(tracker.CurrentScreen(), a);
    orvani::SDK::Reset();
}

} // namespace
