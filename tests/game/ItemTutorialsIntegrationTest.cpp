// The lessons on bubbled and collectable items, on the built-in world through the game's
// navigation, driven by pointer events.
#include "TutorialGameFixture.h"

#include "board/ItemBubbleAbility.h"
#include "hud/BubbleItemSelected.h"
#include "hud/LevelInfoPopup.h"
#include "hud/QuickInfoPanel.h"
#include "hud/QuickInfoPanelButton.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialObject.h"
#include "onboarding/ItemCollectionTutorial.h"
#include "onboarding/TutorialPointerPresenter.h"
#include "onboarding/UnbubblingTutorial.h"

#include <regex>
#include <set>
#include <vector>

namespace {

using namespace gametest;

// The lessons open and close over many frames, so the tests wait with WaitForTop, RunReal or
// RunFrames before they read which screen is on top.
class ItemTutorialsIntegrationTest : public TutorialGameFixture {
protected:
    static QuickInfoPanel& Panel()
    {
        return *engine::GameObject::Find("QuickInfoPanel")->GetComponent<QuickInfoPanel>();
    }
    // The whole seconds the countdown text shows.
    static int ShownSeconds(const TutorialScreen& screen)
    {
        std::smatch match;
        // Kept in a named variable because the match points into this string. "wait 12 for" yields
        // 12; text without that phrase yields -1.
        const auto text = ShownText(screen);
        return std::regex_search(text, match, std::regex("wait (\\d+) for")) ? std::stoi(match[1]) : -1;
    }
    // Back on the game screen, whatever the lesson's end opened over it.
    void ReturnToGameScreen()
    {
        ASSERT_TRUE(RunReal([&] { return Top<TutorialScreen>() == nullptr; }));
        // Up to three screens may lie over the game screen, each given 40 frames before the back
        // press. The loop stops as soon as ScreenHUD is on top, because one more back press there
        // would leave for the lobby.
        for (int i = 0; i < 3 && !Top<ScreenHUD>(); ++i) {
            RunFrames(40);
            PressBack();
        }
        ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    }
};

TEST_F(ItemTutorialsIntegrationTest, TheFirstBubblePointedAtCountsDownAndItsPopButtonEndsTheLessonWithoutGems)
{
    auto& game = OpenGameScreenWith(TutorialType::Unbubbling);
    const auto free = FreeCells();
    // Three are needed for distinct cells: with two, free[1] and free.back() would be the same
    // one.
    ASSERT_GE(free.size(), 3u);
    // In one frame: the last free cell first, then the first, then one between them.
    const auto last = Spawn("wood_1", free.back(), { "bubble" });
    // Filling the front cell after the back one makes a second bubble the first in scan order, so
    // both end up marked, while free[1] stays behind the front one and is left undecided.
    const auto first = Spawn("wood_1", free.front(), { "bubble" });
    const auto between = Spawn("wood_1", free[1], { "bubble" });
    // The field is an optional bool: equality with false holds only for a stored false, so an
    // undecided item would fail here.
    EXPECT_EQ(last->Data().AllowedToShowRewardedVideo, false) << "first in scan order at the first update";
    EXPECT_EQ(first->Data().AllowedToShowRewardedVideo, false);
    EXPECT_FALSE(between->Data().AllowedToShowRewardedVideo.has_value()) << "never the first bubble";

    auto* screen = WaitForTop<TutorialScreen>();
    ASSERT_NE(screen, nullptr);
    auto* lesson = dynamic_cast<UnbubblingTutorial*>(Tutorials().Queue().GetTutorial(TutorialType::Unbubbling));
    ASSERT_NE(lesson, nullptr);
    ASSERT_TRUE(lesson->Data());
    EXPECT_EQ(lesson->Data()->BubbledItemPos, free.front());
    EXPECT_EQ(Top<ScreenHUD>(), nullptr);
    // The lesson is on top of the stack, so the entry at size - 2 is the screen directly beneath
    // it.
    auto* hud = dynamic_cast<ScreenHUD*>(App().Navigation().Stack()[App().Navigation().Stack().size() - 2].Get());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->inputController->SelectedCell(), free.front()) << "the bubble's panel shows its pop button";

    auto* pop = Panel().FindButton(BubbleItemSelected::UnlockButtonKey);
    ASSERT_NE(pop, nullptr);
    // The button may be raised some frames after the screen opens, so the pointer and the text are
    // read after this wait.
    ASSERT_TRUE(RunReal([&] { return pop->GetComponent<TutorialClickable>()->IsRaised(); }));
    ASSERT_NE(screen->PointerPresenter(), nullptr);
    const auto* arrow = dynamic_cast<const PointTutorialPointer*>(screen->PointerPresenter()->Pointer());
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->IsArrow);
    EXPECT_EQ(arrow->Direction, PointPointerDirection::PointingDown);
    EXPECT_EQ(arrow->TutorialButtonTargetId, TutorialButtons::UnbubbleButton);
    // The expected text is built from the live ability, since the seconds in it depend on when it
    // is asked for.
    EXPECT_EQ(ShownText(*screen), UnbubblingTutorial::GetBubbleText(lesson->Data()->BubbleAbility()));

    // The text follows the seconds left, one refresh a second.
    std::vector<int> shown;
    // At 60 frames a second this spans three seconds and records only changes, for example 58, 57,
    // 56. Should the phrase vanish, a -1 after 56 would break the steps of one checked below.
    for (int frame = 0; frame < 60 * 3; ++frame) {
        RunFrames(1);
        const auto seconds = ShownSeconds(*screen);
        if (shown.empty() || shown.back() != seconds)
            shown.push_back(seconds);
    }
    ASSERT_GE(shown.size(), 3u);
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], shown[i - 1] - 1);

    // Popping is offered whatever the purse holds; the press ends the lesson before it is paid.
    game.Player().Gems.SetValue(0);
    Click(pop->GetGameObject());
    ReturnToGameScreen();
    EXPECT_TRUE(game.Player().IsTutorialCompleted(TutorialType::Unbubbling));
    EXPECT_TRUE(first->IsBubble()) << "nothing was paid";
    ExpectBoardInputFree();
}

TEST_F(ItemTutorialsIntegrationTest, ABubbleWithNoTimeLeftEndsTheLessonOnceItIsSetUp)
{
    auto& game = OpenGameScreenWith(TutorialType::Unbubbling);
    const auto cell = FreeCells().front();
    const auto bubbled = Spawn("wood_1", cell, { "bubble" });
    // Without a break time the bubble never pops and has no seconds left.
    dynamic_cast<ItemBubbleAbility*>(bubbled->Bubble)->TypedData().FinishAt.reset();
    // Both waits are needed in this order: the lesson opens a little after the bubble appears, and
    // the second wait alone could succeed at once, before it had opened.
    ASSERT_TRUE(RunReal([&] { return Top<TutorialScreen>() != nullptr; }));
    ASSERT_TRUE(RunReal([&] { return Top<TutorialScreen>() == nullptr; }));
    EXPECT_TRUE(game.Player().IsTutorialCompleted(TutorialType::Unbubbling));
    EXPECT_TRUE(bubbled->IsBubble());
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    ExpectBoardInputFree();
}

TEST_F(ItemTutorialsIntegrationTest, TheBubblesLostOfferIsSavedEvenWhenNothingElseChanged)
{
    auto& game = OpenGameScreenWith(TutorialType::Unbubbling);
    // The lesson could open over the game screen, so the test leaves for the lobby before the
    // bubble exists.
    PressBack();
    ASSERT_NE(ReachLobby(), nullptr);
    // Straight into the cell: a change that by itself marks nothing to save.
    const auto cell = FreeCells().front();
    ItemData data(&game.Catalog().GetItemConfig("wood_1"));
    data.AddAbilities({ "bubble" });
    auto item = game.ItemFactory().Create(std::move(data));
    item->OnCreate();
    game.Board().Set(cell, std::move(item), nullptr);
    // Time for the update to decide the offer and for the save to be written before the reload.
    RunFrames(60);
    EXPECT_EQ(Top<TutorialScreen>(), nullptr) << "nothing is shown over the lobby";

    auto& reloaded = LoadGame();
    const auto& stored = reloaded.Board().Item(cell);
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->IsBubble());
    EXPECT_EQ(stored->Data().AllowedToShowRewardedVideo, false);
}

TEST_F(ItemTutorialsIntegrationTest, ACollectableIsShownOnceTheGameScreenIsOnTopAndItsDoubleTapEndsTheLesson)
{
    auto& game = OpenGameScreenWith(TutorialType::ItemCollection);
    // Over the level popup the lesson waits.
    Click("UITopBar/ReputationCounter");
    ASSERT_NE(WaitForTop<LevelInfoPopup>(), nullptr);
    const auto cell = FreeCells().front();
    Spawn("coin_1", cell);
    // Nothing is awaited here: the frames give a lesson that starts too early time to appear, so
    // that the checks below mean something.
    RunFrames(60);
    auto* lesson = Tutorials().Queue().GetTutorial(TutorialType::ItemCollection);
    ASSERT_NE(lesson, nullptr);
    EXPECT_FALSE(lesson->IsReadyToStart());
    EXPECT_EQ(Top<TutorialScreen>(), nullptr);
    PressBack();

    auto* screen = WaitForTop<TutorialScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ShownText(*screen), ItemCollectionTutorial::step1Text);
    ASSERT_NE(screen->PointerPresenter(), nullptr);
    const auto* hand = dynamic_cast<const DoubleTapTutorialPointer*>(screen->PointerPresenter()->Pointer());
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->Cell, cell);

    // Only taps on the collectable reach the board.
    const auto coins = game.Player().Coins.Value();
    const auto other = game.Board().GetFirstAvailableItem();
    ASSERT_TRUE(other);
    Tap(CellCentre(other->cell));
    auto* hud = dynamic_cast<ScreenHUD*>(App().Navigation().Stack()[App().Navigation().Stack().size() - 2].Get());
    ASSERT_NE(hud, nullptr);
    // The tap fell on an occupied cell, which the board would otherwise select; the lesson keeps
    // the tap from reaching it.
    EXPECT_NE(hud->inputController->SelectedCell(), other->cell);
    Tap(CellCentre(cell));
    Tap(CellCentre(cell));
    ASSERT_TRUE(RunReal([&] { return Top<TutorialScreen>() == nullptr; }));
    EXPECT_TRUE(game.Player().IsTutorialCompleted(TutorialType::ItemCollection));
    EXPECT_EQ(game.Board().Item(cell), nullptr);
    // The item is already gone from the board by now, but the coins may reach the purse later, so
    // it is polled and not read once.
    ASSERT_TRUE(RunReal([&] { return game.Player().Coins.Value() > coins; }));
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    ExpectBoardInputFree();
}

} // namespace
