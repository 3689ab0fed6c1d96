/*
 * Checks what the game's navigation host does around its stack: a list of tracked screens, closing
 * from the middle, injection and holding back the back key. Test screens and the host's events
 * write to one shared journal. TakeJournal hands over the entries and clears them, so a call whose
 * result is dropped just discards what the setup wrote. ElementsAre then compares the whole list,
 * order included. Screens that come in through Push are tracked; those from Replace and NavigateTo
 * are not.
 */
#include "screenkit/NavigationFixture.h"

#include "hud/ClosePopupBackgroundButton.h"
#include "hud/EnumExt.h"
#include "hud/IMainScreen.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/MainCanvas.h"

#include <gmock/gmock.h>

#include <array>
#include <utility>

using namespace lumvale;
using namespace screenkittest;
using ::testing::ElementsAre;

namespace {

class TestMainScreen : public TestScreen, public IMainScreen { };
class AnimatedScreen : public TestScreen { };

class LumvaleNavigationScreenTest : public NavigationFixture<LumvaleNavigationScreen> {
protected:
    LumvaleNavigationScreenTest()
    {
        factory->ScreenTemplates.push_back(TemplateOf<TestMainScreen>("Main"));
        factory->ScreenTemplates.push_back(TemplateOf<AnimatedScreen>("Animated", true));
        closedSubscription = host->ScreenClosed.Subscribe([](auto* screen) { Note("closed", screen); });
    }

    // Gives the tracked names in the host's order. The cast throws std::bad_cast for a screen that
    // is not a TestScreen, so tests using this may track only test screens.
    std::vector<std::string> Tracked() const
    {
        std::vector<std::string> names;
        for (const auto& screen : host->TrackingScreens())
            names.push_back(dynamic_cast<TestScreen&>(*screen).name);
        return names;
    }

    engine::Subscription closedSubscription;
};

TEST_F(LumvaleNavigationScreenTest, ScreensPushedThroughTheServiceAreTrackedUntilTheyClose)
{
    INavigation& navigation = *host;
    navigation.Push<TestMainScreen>(false);
    EXPECT_TRUE(host->IsOnlyMainScreenExists());
    navigation.Push<ScreenA>(false);
    EXPECT_FALSE(host->IsOnlyMainScreenExists());
    // Replace closes the tracked A and puts in B untracked; NavigateTo then swaps B for C, also
    // untracked.
    navigation.Replace<ScreenB>();
    auto navigated = navigation.NavigateTo<ScreenC>(false, false);
    EXPECT_THAT(StackNames(), ElementsAre("Main", "C"));
    EXPECT_THAT(Tracked(), ElementsAre("Main"));
    // The answer follows the tracked list, not the stack: C is still open above Main.
    EXPECT_TRUE(host->IsOnlyMainScreenExists());

    navigation.Push<ScreenB>(false);
    TakeJournal();
    auto pop = navigation.Pop(false);
    EXPECT_THAT(TakeJournal(), ElementsAre("B.close", "closed:B", "C.resume", "resumed:C"));
    EXPECT_THAT(Tracked(), ElementsAre("Main"));
}

TEST_F(LumvaleNavigationScreenTest, ClosingAScreenInTheMiddleOfTheStack)
{
    host->Push<TestMainScreen>(false);
    auto* middle = host->Push<AnimatedScreen>(true);
    auto* top = host->Push<ScreenB>(false);
    // Lets the open animation finish, so that the input lock seen below belongs to the close
    // alone.
    RunFrames(30);
    auto closed = middle->CloseTask();
    int closes = 0;
    auto counting = host->ScreenClosed.Subscribe([&](auto*) { ++closes; });
    TakeJournal();

    auto closing = host->CloseScreen(middle, true);
    // The screen leaves the stack at once but stays tracked, with input off, until its close
    // animation ends.
    EXPECT_THAT(StackNames(), ElementsAre("Main", "B"));
    EXPECT_THAT(Tracked(), ElementsAre("Main", "Animated", "B"));
    EXPECT_FALSE(host->InputEnabled());
    ASSERT_TRUE(RunUntil([&] { return closing.IsCompleted(); }, 60));
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(host->InputEnabled());
    EXPECT_THAT(Tracked(), ElementsAre("Main", "B"));
    // For a middle screen the closed event comes last, after the top one has resumed; Pop raises
    // it before the screen below resumes.
    EXPECT_THAT(TakeJournal(), ElementsAre("Animated.close", "B.resume", "resumed:B", "closed:Animated"));

    auto popped = host->Pop(false);
    EXPECT_TRUE(host->IsOnlyMainScreenExists());
    EXPECT_EQ(closes, 2);
    RunFrames(1);

    // A screen no longer on the stack is left alone.
    auto again = host->CloseScreen(top, false);
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(closes, 2);
}

TEST_F(LumvaleNavigationScreenTest, AnUntrackedScreenClosedFromTheMiddleIsAnnouncedOnce)
{
    host->Push<TestMainScreen>(false);
    host->Push<ScreenA>(false);
    // B is on the stack but not tracked. Closing it must still raise one closed event, and the
    // exact list below would fail on a second.
    auto* replaced = host->Replace<ScreenB>();
    host->Push<ScreenA>(false);
    TakeJournal();
    auto closing = host->CloseScreen(replaced, false);
    EXPECT_TRUE(closing.IsCompleted());
    EXPECT_THAT(TakeJournal(), ElementsAre("B.close", "A.resume", "resumed:A", "closed:B"));
}

TEST_F(LumvaleNavigationScreenTest, EveryInstantiatedScreenIsInjectedBeforeItIsAnnounced)
{
    host->injector = [](engine::GameObject& object) { Journal().push_back("inject " + object.Name()); };
    host->Push<ScreenA>(false);
    host->Replace<ScreenB>();
    // Replace finishes closing A before B is injected. For both screens injection comes ahead of
    // the pushed event and the loading steps.
    EXPECT_THAT(TakeJournal(),
        ElementsAre("inject A", "pushed:A", "A.loading", "A.loaded", "A.close", "closed:A", "inject B", "pushed:B",
            "B.loading", "B.loaded"));
}

TEST_F(LumvaleNavigationScreenTest, TheBackKeyWaitsWhileTheSupportDeskIsOpen)
{
    bool deskOpen = true;
    // The lambda reads deskOpen by reference, so changing it affects the next press. The press
    // made while the desk is open is lost, not kept: only one A.back follows.
    host->isSupportDeskOpen = [&] { return deskOpen; };
    host->Push<TestMainScreen>(false);
    host->Push<ScreenA>(false);
    TakeJournal();
    PressBack();
    EXPECT_TRUE(TakeJournal().empty());
    deskOpen = false;
    PressBack();
    EXPECT_THAT(TakeJournal(), ElementsAre("A.back", "A.close", "closed:A", "Main.resume", "resumed:Main"));
}

TEST_F(LumvaleNavigationScreenTest, ThePopupBackgroundClosesItsScreen)
{
    auto* main = host->Push<TestMainScreen>(false);
    auto* popup = host->Push<ScreenA>(false);
    auto& background = engine::GameObject::Create("Background", &popup->GetTransform());
    auto& deeper = engine::GameObject::Create("Deeper", &background.GetTransform());
    // The button sits two levels below the popup, so it has to find its screen by going up through
    // the parents.
    deeper.AddComponent<ClosePopupBackgroundButton>().OnClickClose();
    EXPECT_THAT(StackNames(), ElementsAre("Main"));
    EXPECT_FALSE(main->IsSuspended());
}

TEST_F(LumvaleNavigationScreenTest, TheMainCanvasGivesItsRootRect)
{
    auto& canvas = root->AddComponent<MainCanvas>();
    EXPECT_EQ(&canvas.RootRect(), &root->GetTransform());
}

enum class Category { Tool, Food, Unnamed };
// Found by argument-dependent lookup, so it must stay in the namespace of Category; the unused
// parameter only picks the overload. Unnamed has no pair here, which is why its lookup gives
// nullopt.
constexpr std::array<std::pair<Category, const char*>, 2> EnumMemberAttrValues(Category)
{
    return { { { Category::Tool, "tool" }, { Category::Food, "food" } } };
}

TEST(EnumExtTest, MembersGiveTheirSerialisedNameOrNone)
{
    EXPECT_EQ(EnumExt::GetEnumMemberAttrValue(Category::Food), "food");
    EXPECT_EQ(EnumExt::GetEnumMemberAttrValue(Category::Unnamed), std::nullopt);
    // A scoped enum can hold any int, so a value that names no member is legal and the lookup has
    // to cope with it.
    EXPECT_EQ(EnumExt::GetEnumMemberAttrValue(static_cast<Category>(42)), std::nullopt);
}

} // namespace
