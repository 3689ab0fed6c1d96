/*
 * Covers the life of a screen from choosing its template through loading to its open and close
 * animations, and a screen that hosts tabs. Tests register templates with the factory, push
 * screens through the host and compare the hooks that ran or the navigation journal.
 * GreetingScreen hands its load task to the test, which decides when and how loading ends.
 * Animation waits need frames to pass, while the load hooks are checked without running any.
 */
#include "screenkit/NavigationFixture.h"

#include "platform/anim/Animator.h"
#include "platform/core/Awaitables.h"
#include "screenkit/TabBarScreen.h"

#include <gmock/gmock.h>

using namespace lumvale;
using namespace screenkittest;
using ::testing::ElementsAre;

namespace {

struct Greeting {
    std::string text;
};

// Loads for as long as the test says; reads its intent when loading.
class GreetingScreen : public UIScreen<Greeting> {
public:
    // The test completes this source to end loading. It can succeed, fail or be cancelled, and
    // seen then lists the hooks that ran, in order.
    engine::TaskCompletionSource<> load;
    std::vector<std::string> seen;

    // Picks a template from the intent before any screen exists, hence static. Returning null
    // leaves the choice to the templates registered with the factory, as the "narrow" push shows.
    static std::shared_ptr<const ScreenTemplate> ScreenTemplateOverride(const std::optional<Greeting>& intent)
    {
        if (intent && intent->text == "wide")
            return ScreenTemplate::Of<GreetingScreen>("Wide", [](engine::Transform& parent) -> engine::GameObject& {
                auto& object = CreateScreenObject("Wide", parent, false);
                // The load is completed while the object is being built, so a wide screen finds
                // its task finished and is loaded by the time Push returns.
                object.AddComponent<GreetingScreen>().load.SetResult();
                return object;
            });
        return nullptr;
    }

protected:
    engine::Task<> LoadScreenAsync() override { return load.GetTask(); }
    // The intent is empty when a screen is pushed without one, so it is tested before use. Reading
    // it here also proves that it is set before loading begins.
    void OnScreenLoading() override { seen.push_back("loading " + (Intent ? Intent->text : "none")); }
    void OnScreenLoaded() override { seen.push_back("loaded"); }
    void OnScreenLoadFailed() override { seen.push_back("failed"); }
};

class TestTabs : public TabBarScreen<EmptyIntent> {
protected:
    void SetupTabs() override
    {
        PushTab<ScreenA>();
        PushTab<ScreenB>();
        PushTab<ScreenC>();
    }
};

class UIScreenTest : public NavigationFixture<> {
protected:
    UIScreenTest()
    {
        factory->ScreenTemplates.push_back(
            ScreenTemplate::Of<GreetingScreen>("Greeting", [](engine::Transform& parent) -> engine::GameObject& {
                auto& object = CreateScreenObject("Greeting", parent, false);
                object.AddComponent<GreetingScreen>();
                return object;
            }));
    }
};

TEST_F(UIScreenTest, TheLoadSequenceFollowsTheLoadTask)
{
    auto* loading = host->Push<GreetingScreen>(Greeting { "hello" }, false);
    EXPECT_THAT(loading->seen, ElementsAre("loading hello"));
    // Completing the load runs the next hook within this call. No frame passes between the two
    // checks.
    loading->load.SetResult();
    EXPECT_THAT(loading->seen, ElementsAre("loading hello", "loaded"));

    auto* failing = host->Push<GreetingScreen>(Greeting { "again" }, false);
    failing->load.SetException(std::make_exception_ptr(std::runtime_error("no art")));
    EXPECT_THAT(failing->seen, ElementsAre("loading again", "failed"));

    // Cancelling is neither success nor failure, so no hook follows "loading".
    auto* cancelled = host->Push<GreetingScreen>(false);
    cancelled->load.SetCanceled();
    EXPECT_THAT(cancelled->seen, ElementsAre("loading none"));
}

TEST_F(UIScreenTest, TheScreenTypeMayChooseAnotherTemplateForAnIntent)
{
    auto* wide = host->Push<GreetingScreen>(Greeting { "wide" }, false);
    EXPECT_EQ(wide->GetGameObject().Name(), "Wide");
    EXPECT_THAT(wide->seen, ElementsAre("loading wide", "loaded"));
    auto* plain = host->Push<GreetingScreen>(Greeting { "narrow" }, false);
    EXPECT_EQ(plain->GetGameObject().Name(), "Greeting");
}

TEST_F(UIScreenTest, AnOpenAnimationThatNeverEndsDoesNotHoldThePush)
{
    // The controller has no way out of "Open".
    auto stuck = std::make_shared<engine::AnimatorController>();
    // The single transition leads into "Open" and nothing leads out, so a wait for the open
    // animation to finish never ends.
    stuck->defaultState = "Start";
    stuck->parameters = { { "Open", engine::AnimatorParameterType::Trigger, 0 } };
    stuck->states = { { "Start", engine::StringToHash("Start"), nullptr, 1 },
        { "Open", engine::StringToHash("Open"), nullptr, 1 } };
    stuck->transitions = { { "", "Open", { { "Open", engine::ConditionMode::If, 0 } }, false, 1 } };
    // Replaces the whole template list, so that ScreenA can be built from this animated template
    // alone.
    factory->ScreenTemplates
        = { ScreenTemplate::Of<ScreenA>("A", [&](engine::Transform& parent) -> engine::GameObject& {
              auto& object = CreateScreenObject("A", parent, false);
              object.AddComponent<engine::Animator>().controller = stuck;
              object.AddComponent<ScreenA>().name = "A";
              return object;
          }) };
    auto* a = host->Push<ScreenA>(true);
    // The screen is on the stack, loaded and announced as pushed before a single frame has run:
    // the push does not wait for its animation.
    EXPECT_THAT(StackNames(), ElementsAre("A"));
    EXPECT_THAT(TakeJournal(), ElementsAre("pushed:A", "A.loading", "A.loaded"));
    RunFrames(30);
    // The wait for the animation is still alive after 30 frames, held among the screen's own
    // tasks.
    EXPECT_EQ(a->Tasks().Count(), 1u);
    // Without an "Off" state the close animation holds the pop and the input key too.
    auto pop = host->Pop(true);
    RunFrames(30);
    EXPECT_FALSE(pop.IsCompleted());
    // Input stays off for as long as the pop is unfinished, so a close animation that never ends
    // also keeps the player from acting.
    EXPECT_FALSE(host->InputEnabled());
}

TEST_F(UIScreenTest, TabsShowOneAtATime)
{
    factory->ScreenTemplates.push_back(
        ScreenTemplate::Of<TestTabs>("Tabs", [](engine::Transform& parent) -> engine::GameObject& {
            auto& object = CreateScreenObject("Tabs", parent, false);
            object.AddComponent<TestTabs>().content = &object.GetTransform();
            return object;
        }));
    auto* tabs = host->Push<TestTabs>(false);
    // The tabs live in the tab screen's own list. The host sees one screen, so tabs take no part
    // in its stack.
    ASSERT_EQ(tabs->Tabs().size(), 3u);
    EXPECT_EQ(host->Stack().size(), 1u);
    const auto visible = [&] {
        std::vector<bool> shown;
        for (const auto& tab : tabs->Tabs())
            shown.push_back(tab->GetGameObject().ActiveSelf());
        return shown;
    };
    // The first tab is selected without a call to SelectTab, and the others exist but are hidden.
    EXPECT_THAT(visible(), ElementsAre(true, false, false));
    // A tab points back to its tab screen and shares the host, so code inside a tab can navigate
    // like any other screen.
    EXPECT_EQ(tabs->Tabs()[1]->Parent.Get(), tabs);
    EXPECT_EQ(tabs->Tabs()[1]->Navigation, host);
    tabs->SelectTab(2);
    EXPECT_THAT(visible(), ElementsAre(false, false, true));
    // An index past the end is not clamped: with three tabs, 7 matches none and all are hidden.
    tabs->SelectTab(7);
    EXPECT_THAT(visible(), ElementsAre(false, false, false));
    // Tabs raise no navigation events.
    EXPECT_THAT(TakeJournal(),
        ElementsAre("pushed:?", "A.loading", "A.loaded", "B.loading", "B.loaded", "C.loading", "C.loaded"));
}

} // namespace
