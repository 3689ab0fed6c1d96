// The level-up and expert-order lessons, and the lessons of this kind that find their subject
// missing, on the built-in world through the game's navigation, driven by pointer events.
#include "TutorialGameFixture.h"

#include "hud/CarouselOrderPresenter.h"
#include "hud/CarouselOrderRibbonPresenter.h"
#include "hud/CarouselPresenter.h"
#include "hud/LevelInfoPopup.h"
#include "hud/LevelUpScreen.h"
#include "hud/MainCanvas.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialObject.h"
#include "hud/UITopBar.h"
#include "onboarding/LevelUpTutorial.h"
#include "onboarding/RandomOrderTutorial.h"
#include "onboarding/TutorialPointerPresenter.h"
#include "progression/ExpertManager.h"
#include "progression/LevelTable.h"
#include "progression/Order.h"
#include "progression/PostcardAlbum.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace gametest;

// Shared steps for lessons about progress: finding a lesson's target under the main canvas,
// waiting for a step to be fully shown, and bringing an expert's order to its reward with real
// items and a real drag.
class ProgressTutorialsIntegrationTest : public TutorialGameFixture {
protected:
    // Looked up on each call rather than kept, since a test may load the game more than once.
    static engine::Transform& Canvas() { return engine::GameObject::Find("MainCanvas")->GetTransform(); }
    // Gives the first match or null. The type matters as well as the id: a target to press is a
    // TutorialClickable, one that is only pointed at a TutorialPointable.
    template <class T> static T* Target(const char* id)
    {
        const auto found = TutorialObject::FindUnder<T>(Canvas(), id);
        return found.empty() ? nullptr : found.front();
    }
    // The experience the level table asks for at the player's present level; setting the player to
    // it makes the level-up ready. A missing entry fails the test and gives 0 instead of being
    // dereferenced.
    static std::int32_t LevelReputation()
    {
        const auto* entry = Installer().Levels().FindLevel(Installer().Player().Level());
        EXPECT_NE(entry, nullptr);
        return entry ? entry->Reputation : 0;
    }
    // Null covers two cases, a step with no pointer and one whose pointer is of another kind, so
    // tests assert on it before reading the arrow or direction.
    static const PointTutorialPointer* PointerOf(const TutorialScreen& screen)
    {
        auto* view = screen.PointerPresenter();
        return view ? dynamic_cast<const PointTutorialPointer*>(view->Pointer()) : nullptr;
    }
    // The step's target is raised; the overlay lies under whatever the step opened.
    TutorialScreen* WaitForStep(const char* target)
    {
        // The target is searched for again at each poll, because a button on a popup does not
        // exist until the popup has opened.
        if (!RunReal([&] {
                auto* clickable = Target<TutorialClickable>(target);
                return clickable && clickable->IsRaised();
            }))
            return nullptr;
        RunFrames(20);
        // Goes through the whole stack, as the top screen may be a popup such as LevelInfoPopup.
        // Null therefore means either that the target was never raised or that no overlay is open.
        for (const auto& screen : App().Navigation().Stack())
            if (auto* overlay = dynamic_cast<TutorialScreen*>(screen.Get()))
                return overlay;
        return nullptr;
    }
    // The expert's first order on the carousel, as its unlock brings it.
    std::shared_ptr<Order> UnlockExpertOrder()
    {
        Installer().Experts().UnlockExpert("hilda");
        RunFrames(30);
        // Takes the first unfinished order of the random type, skipping the story orders that
        // share the carousel. Null if the unlock brought none.
        for (const auto& order : Installer().Album().GetCurrentOrderedOrders())
            if (order->Data().Type == OrderType::Random && !order->AllTasksCompleted())
                return order;
        return nullptr;
    }
    // Its items on the board, then its ribbon drawn down and let go.
    void CompleteByRibbon(Order& order)
    {
        // Spawns one item per unit, so a requirement of two makes two items. The free cells are
        // read again each time, since the one just filled is no longer free.
        for (const auto& required : order.CurrentTask().RequiredItems())
            for (std::int32_t i = 0; i < required.Quantity; ++i)
                Spawn(required.Id, FreeCells().front());
        // Gives the carousel time to notice the items; the ribbon can be drawn only in the state
        // asserted below.
        RunFrames(30);
        auto* ribbon = Top<ScreenHUD>()->carousel->FindRibbon(order);
        ASSERT_NE(ribbon, nullptr);
        ASSERT_EQ(ribbon->CurrentState(), CarouselOrderRibbonPresenter::State::ReadyForCollection);
        const auto top = ScreenCentre(ribbon->GetGameObject());
        Pointer(engine::PointerEvent::Type::Down, top);
        // Six moves of 20 take the pointer 120 down the screen, the same point where it is let go,
        // so the release adds no jump of its own.
        for (int step = 1; step <= 6; ++step)
            Pointer(engine::PointerEvent::Type::Move, { top.x, top.y + 20.0f * static_cast<float>(step) });
        Pointer(engine::PointerEvent::Type::Up, { top.x, top.y + 120 });
    }
};

TEST_F(ProgressTutorialsIntegrationTest, TheLobbyWithEnoughExperienceLeadsThroughTheCounterAndThePopupToTheLevelUp)
{
    auto& game = LoadGame();
    // Leaves the level-up as the one lesson still to play, so any overlay seen here belongs to it.
    CompleteAllBut(TutorialType::LevelUp);
    ASSERT_NE(ReachLobby(), nullptr);
    // A change of experience under the lobby is not the lobby coming up.
    game.Player().SetReputation(LevelReputation());
    RunFrames(60);
    EXPECT_EQ(Top<TutorialScreen>(), nullptr);

    // The next run pushes the lobby with the level-up waiting.
    LoadGame();
    auto* screen = WaitForStep(TutorialButtons::ReputationButton);
    ASSERT_NE(screen, nullptr);
    // The overlay is the last entry of the stack, so the one before it is the screen it was opened
    // over, here the lobby.
    EXPECT_NE(dynamic_cast<MetagameScreen*>(App().Navigation().Stack()[App().Navigation().Stack().size() - 2].Get()),
        nullptr);
    EXPECT_EQ(ShownText(*screen), LevelUpTutorial::step1Text);
    EXPECT_NEAR(TextAnchor(*screen), LevelUpTutorial::Step1TextAnchorPosition, 1e-5);
    ASSERT_NE(PointerOf(*screen), nullptr);
    EXPECT_FALSE(PointerOf(*screen)->IsArrow) << "a hand";
    Click(Target<TutorialClickable>(TutorialButtons::ReputationButton)->GetGameObject());

    auto* popup = WaitForTop<LevelInfoPopup>();
    ASSERT_NE(popup, nullptr);
    screen = WaitForStep(TutorialButtons::LevelUpButton);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ShownText(*screen), LevelUpTutorial::step2Text);
    // The step is saved as soon as the second one shows, yet the reload below still starts from
    // the first: a stored 1 does not resume at the popup.
    EXPECT_EQ(Installer().Player().GetTutorialStep(TutorialType::LevelUp), 1);
    // The back key would leave the step with nothing to press.
    PressBack();
    RunFrames(40);
    EXPECT_EQ(Top<LevelInfoPopup>(), popup);

    // A run cut off here shows the lesson again from the counter.
    auto& reloaded = LoadGame();
    // Both the overlay and the button are fetched anew after the reload; the pointers from the
    // earlier run are not used again.
    screen = WaitForStep(TutorialButtons::ReputationButton);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ShownText(*screen), LevelUpTutorial::step1Text);
    Click(Target<TutorialClickable>(TutorialButtons::ReputationButton)->GetGameObject());
    ASSERT_NE(WaitForStep(TutorialButtons::LevelUpButton), nullptr);
    // Read just before the button is pressed, so the last check can ask for exactly one level
    // more.
    const auto level = reloaded.Player().Level();
    Click(Target<TutorialClickable>(TutorialButtons::LevelUpButton)->GetGameObject());

    // Nothing shows over the level-up screen; the lesson ends once it has closed.
    auto* levelUp = WaitForTop<LevelUpScreen>();
    ASSERT_NE(levelUp, nullptr);
    // The overlay is still open under the level-up screen, only without text or pointer, because
    // the lesson has not completed yet.
    EXPECT_EQ(ShownText(*screen), "");
    EXPECT_EQ(screen->PointerPresenter(), nullptr);
    EXPECT_FALSE(reloaded.Player().IsTutorialCompleted(TutorialType::LevelUp));
    // Navigation holds input back while the screen comes in, so the button is clicked only once
    // input is on again.
    ASSERT_TRUE(RunReal([&] { return App().Navigation().InputEnabled(); }));
    RunFrames(30);
    Click("LevelUpScreen/ContinueButton");
    // Waits for both screens, since the lesson outlasts the level-up screen and either one alone
    // could be gone first.
    ASSERT_TRUE(RunReal([&] { return Top<TutorialScreen>() == nullptr && Top<LevelUpScreen>() == nullptr; }));
    EXPECT_TRUE(reloaded.Player().IsTutorialCompleted(TutorialType::LevelUp));
    EXPECT_EQ(reloaded.Player().Level(), level + 1);
    EXPECT_FALSE(Tutorials().Queue().IsAnyTutorialActive());
}

TEST_F(ProgressTutorialsIntegrationTest, ExperienceLandingWithAnOrdersRewardWaitsForTheRewardsEnd)
{
    auto& game = OpenGameScreenWith(TutorialType::LevelUp);
    const auto order = UnlockExpertOrder();
    ASSERT_TRUE(order);
    // Adds up only the experience in the reward; coins or other collectables would make the
    // starting value below wrong.
    std::int32_t xp = 0;
    for (const auto& collectable : order->CurrentTask().Reward()->Collectables)
        xp += collectable.Type == ResourceType::Reputation ? collectable.Amount : 0;
    ASSERT_GT(xp, 0);
    // Starts the player short by exactly the reward. If the level needs 100 and the order pays 30,
    // the player starts at 70 and reaches 100 only when the reward lands.
    game.Player().SetReputation(LevelReputation() - xp);
    RunFrames(30);
    EXPECT_EQ(Top<TutorialScreen>(), nullptr);

    // The callbacks below refer to these flags, so the flags are declared first and outlive the
    // subscription handles.
    bool rewardEnded = false;
    bool reachedWhileFlying = false;
    auto ended = game.Album().OrderTaskRewardCompleted.Subscribe([&](OrderTask&) { rewardEnded = true; });
    auto reached = game.Player().ReputationUpdated.Subscribe([&](std::int32_t, std::int32_t) {
        // Once true it stays true. It records that progress reached the full level before the
        // reward was reported as ended, whatever later updates bring.
        reachedWhileFlying = reachedWhileFlying || (!rewardEnded && game.Player().ReputationProgress() >= 1);
    });
    CompleteByRibbon(*order);
    bool shownWhileFlying = false;
    ASSERT_TRUE(RunReal([&] {
        // Sampled at every poll, because an overlay that opened and closed during the reward would
        // be missed by a single check afterwards.
        shownWhileFlying = shownWhileFlying || (!rewardEnded && Top<TutorialScreen>());
        return rewardEnded;
    }));
    // Without this the next check could pass for the wrong reason, namely that the experience
    // arrived only after the reward had ended.
    EXPECT_TRUE(reachedWhileFlying) << "the experience came with the reward";
    EXPECT_FALSE(shownWhileFlying);
    auto* screen = WaitForStep(TutorialButtons::ReputationButton);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ShownText(*screen), LevelUpTutorial::step1Text);
}

// One run of the expert lesson, ended by its timer or by a tap on the background.
class RandomOrderTutorialIntegrationTest : public ProgressTutorialsIntegrationTest {
protected:
    // Unlocks an expert on the game screen, opens the lesson by showing that screen again, ends it
    // in the chosen way, and then checks that a learnt lesson leaves no target on the carousel.
    void PlayEndedBy(bool backgroundTap)
    {
        auto& game = OpenGameScreenWith(TutorialType::Random);
        auto* lesson = dynamic_cast<RandomOrderTutorial*>(Tutorials().Queue().GetTutorial(TutorialType::Random));
        ASSERT_NE(lesson, nullptr);
        EXPECT_EQ(lesson->Priority(), Tutorial::TutorialPriority::First);
        ASSERT_TRUE(UnlockExpertOrder());
        EXPECT_TRUE(lesson->ExpertShowed());
        // The group came while the game screen was on top: the lesson waits for its next showing.
        RunFrames(60);
        EXPECT_EQ(Top<TutorialScreen>(), nullptr);
        // The target is already on the carousel while the lesson waits, so the missing overlay
        // above is a matter of timing and not of a missing subject.
        auto* target = Target<TutorialPointable>(TutorialButtons::RandomOrderButton);
        ASSERT_NE(target, nullptr);
        EXPECT_NE(target->GetComponentInParent<CarouselOrderPresenter>(), nullptr);

        // Opening and closing this popup brings the game screen to the top again, which is the
        // showing the lesson waits for.
        Click("UITopBar/ReputationCounter");
        ASSERT_NE(WaitForTop<LevelInfoPopup>(), nullptr);
        Click("LevelInfoPopup/OkayButton");
        auto* screen = WaitForTop<TutorialScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(ShownText(*screen), RandomOrderTutorial::step1Text);
        ASSERT_NE(PointerOf(*screen), nullptr);
        EXPECT_TRUE(PointerOf(*screen)->IsArrow);
        EXPECT_EQ(PointerOf(*screen)->Direction, PointPointerDirection::PointingLeft);
        EXPECT_EQ(PointerOf(*screen)->TutorialButtonTargetId, TutorialButtons::RandomOrderButton);

        if (backgroundTap) {
            // The blocker covers the screen, so its centre counts as background. Two frames are
            // enough here, which is what sets this ending apart from the timer.
            Tap(ScreenCentre(*screen->allScreenBlocker));
            RunFrames(2);
        } else {
            // Two seconds short of the limit, so 8 of the 10; the 2.5 after that reach 10.5, just
            // past it.
            RunSeconds(RandomOrderTutorial::autoCloseTimeSecs - 2);
            EXPECT_EQ(Top<TutorialScreen>(), screen) << "still up before its ten seconds";
            RunSeconds(2.5);
        }
        EXPECT_TRUE(game.Player().IsTutorialCompleted(TutorialType::Random));
        ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
        ExpectBoardInputFree();

        // Once learnt, the expert's group carries no target.
        PressBack();
        ASSERT_NE(ReachLobby(), nullptr);
        Click("MetagameScreen/PlayButton");
        ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
        EXPECT_EQ(Target<TutorialPointable>(TutorialButtons::RandomOrderButton), nullptr);
    }
};

TEST_F(RandomOrderTutorialIntegrationTest, TheExpertLessonClosesByItselfAfterTenSeconds)
{
    PlayEndedBy(false);
}

TEST_F(RandomOrderTutorialIntegrationTest, TheExpertLessonClosesAtOnceOnABackgroundTap)
{
    PlayEndedBy(true);
}

TEST_F(ProgressTutorialsIntegrationTest, ALessonWhoseSubjectIsMissingEndsWithTheBoardFreeAndNoOverlay)
{
    // Names no lesson to play, as each case makes its own through the factory.
    OpenGameScreenWith(std::nullopt);
    // One way for a lesson to find nothing to work on. The logged text tells which check stopped
    // it, so a lesson that ended for another reason does not pass.
    struct Case {
        const char* name;
        TutorialType kind;
        // What the lesson finds, after it was made and before it starts.
        std::function<void()> arrange;
        // Started by its overlay pushed over the top screen, or straight without one.
        bool overlay;
        const char* logged;
    };
    // Found once, before any case runs. The last case hides the bar's main container, not this
    // object, so the pointer can be used to show it again.
    auto* topBar = engine::GameObject::Find("UITopBar")->GetComponent<UITopBar>();
    const std::vector<Case> cases {
        { "a bubble but no overlay", TutorialType::Unbubbling,
            [&] { Spawn("wood_1", FreeCells().front(), { "bubble" }); }, false, "there is no tutorial screen" },
        { "a collectable seen on the board, started over the lobby", TutorialType::ItemCollection,
            [&] {
                // The lesson exists already, and these frames let it see the coin on the board
                // before the game screen is left.
                Spawn("coin_1", FreeCells().front());
                RunFrames(5);
                PressBack();
                ASSERT_NE(ReachLobby(), nullptr);
            },
            true, "there is no game screen" },
        { "no collectable ever seen", TutorialType::ItemCollection,
            [] {
                // Clears every collectable, including the coin the case before may have left, so
                // the order of the cases does not matter here.
                auto& board = Installer().Board();
                for (const auto& item : board.GetItemsByPredicate([](const Item& i) { return i.IsCollectable(); }))
                    board.Set(*board.GetItemPos(*item), nullptr, nullptr);
            },
            true, "userData is not an ItemCollectionData. Aborting" },
        { "an expert's lesson with no overlay", TutorialType::Random, [] {}, false, "there is no tutorial screen" },
        { "an expert's lesson with no expert on the carousel", TutorialType::Random, [] {}, true,
            "could not raise its targets 'RandomOrderButton'" },
        { "a level-up with the top bar hidden", TutorialType::LevelUp, [&] { topBar->mainContainer->SetActive(false); },
            true, "could not raise its targets 'ReputationButton'" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!Top<ScreenHUD>()) {
            Click("MetagameScreen/PlayButton");
            ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
        }
        // Made before the case is arranged, because some lessons watch the board from the moment
        // they exist and must see the item arrive.
        auto lesson = Tutorials().Factory().Create(c.kind);
        c.arrange();
        RunFrames(2);
        // Pushing the overlay with the lesson as its intent is the normal way in. Starting it
        // directly leaves it without a screen, which is what the "no tutorial screen" cases need.
        if (c.overlay)
            App().Navigation().Push<TutorialScreen>(TutorialScreenIntent { lesson }, true);
        else
            lesson->Start();
        // Completion alone is not enough: an overlay left on the stack would go on covering the
        // board after the lesson had ended.
        ASSERT_TRUE(RunReal([&] { return lesson->IsCompleted() && !engine::GameObject::Find("TutorialScreen"); }));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(App().Navigation().InputEnabled());
        // Undoes the hidden top bar, and changes nothing for the cases that left it shown.
        topBar->mainContainer->SetActive(true);
        // The case that goes to the lobby ends there, so the game is entered again before the
        // board is checked and the next case begins.
        if (!Top<ScreenHUD>()) {
            ASSERT_NE(Top<MetagameScreen>(), nullptr);
            Click("MetagameScreen/PlayButton");
        }
        ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
        ExpectBoardInputFree();
    }
}

} // namespace
