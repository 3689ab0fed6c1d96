/*
 * Plays the chest lesson by pointer, from a gift in the stock to its end, and checks the stored
 * step, the shown text and the chest's lock on the way. LoadWithGift stocks the chest before Play
 * starts the game, and PlayToSkipStep then brings the lesson to step 3, from where a parameterised
 * test ends it in four ways. Two tests check that the lesson stays waiting on a full board or
 * without the gift, and the last compares the drawn skip step with a stored image.
 */
#include "LessonTutorialFixture.h"

#include "board/ItemAbilityData.h"
#include "board/ItemLockAbility.h"
#include "hud/ItemStackCardPresenter.h"
#include "hud/ItemStackPresenter.h"
#include "hud/TutorialButtons.h"
#include "onboarding/ChestTutorial.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/SdlRenderer.h"
#include "progression/Order.h"
#include "progression/PostcardAlbum.h"
#include "support/golden/GoldenImage.h"

#include <filesystem>

#include <string>

namespace {

using namespace gametest;

constexpr const char* ChestId = "chest_1";

class ChestTutorialIntegrationTest : public LessonTutorialFixture {
protected:
    // A player whose stock holds the gifted chest.
    GameInstaller& LoadWithGift(const std::function<void(GameInstaller&)>& more = {})
    {
        return LoadWith({ TutorialType::Chest }, [&](GameInstaller& game) {
            game.Player().AddStockedItem(ItemData(game.Catalog().FindItemConfig(ChestId)), true, true);
            // Runs after the gift is in the stock, so a test can fill the board without losing the
            // chest. The default is an empty function, which tests false.
            if (more)
                more(game);
        });
    }
    ChestTutorial* Lesson()
    {
        // Null when the queue has no chest lesson; the tests use the result unchecked, so the
        // lesson must be loaded first.
        return dynamic_cast<ChestTutorial*>(Tutorials().Queue().GetTutorial(TutorialType::Chest));
    }
    ItemLockAbility* LockAt(Cell cell)
    {
        const auto& item = Installer().Board().Item(cell);
        // Null stands for an empty cell as well as for an item without this kind of lock, so a
        // test that reads null as an opened chest relies on knowing the chest's cell.
        return item ? dynamic_cast<ItemLockAbility*>(item->Lock) : nullptr;
    }
    // Steps 0 to 2 by pointer: the stock's top card, the chest's cell, the unlock button.
    TutorialScreen* PlayToSkipStep()
    {
        auto* screen = WaitForTop<TutorialScreen>();
        EXPECT_NE(screen, nullptr);
        // The fatal assertions of GoogleTest need a function returning void, so this one records
        // the failure, returns null and leaves the caller to assert on it.
        if (!screen)
            return nullptr;
        EXPECT_EQ(ShownText(*screen), "You've been awarded with a gift! Tap on it to add it to the grid.");
        EXPECT_TRUE(RunReal([&] { return Target(TutorialButtons::StackItemPosition)->IsRaised(); }, 5));
        auto* game = engine::GameObject::Find("ScreenHUD")->GetComponent<ScreenHUD>();
        const auto& cards = game->itemStack->Cards();
        EXPECT_FALSE(cards.empty());
        if (cards.empty())
            return nullptr;
        Click(cards.back()->GetGameObject());
        RunFrames(20);
        EXPECT_EQ(StoredStep(TutorialType::Chest), 1);
        // Asked for only after the card was tapped, when the chest has its place on the board.
        const auto chest = Lesson()->ChestPos();
        EXPECT_NE(LockAt(chest), nullptr);
        EXPECT_EQ(ShownText(*screen), "Tap on an item to see information about it.");
        const auto* tap = PointerOf<TapTutorialPointer>(*screen);
        EXPECT_TRUE(tap && tap->Cell == chest);

        // Only the chest takes the tap.
        const Cell other { chest.x == 0 ? 1 : 0, chest.y };
        Tap(CellCentre(other));
        RunFrames(10);
        EXPECT_EQ(StoredStep(TutorialType::Chest), 1);
        Tap(CellCentre(chest));
        RunFrames(10);
        EXPECT_EQ(StoredStep(TutorialType::Chest), 2);
        EXPECT_NEAR(TextAnchor(*screen), ChestTutorial::Step3And4TextAnchor, 1e-5);
        EXPECT_EQ(LockAt(chest)->TypedData().UnlockCostCustom, 0) << "the first skip is free";

        PressRaised(TutorialButtons::UnlockChestButton);
        EXPECT_EQ(StoredStep(TutorialType::Chest), 3);
        EXPECT_TRUE(LockAt(chest)->IsOpening());
        EXPECT_EQ(ShownText(*screen), "You can wait for the chest to open, or skip to open it immediately.");
        return screen;
    }
};

// The ways out of the skip step: two taps on the skip button, early and late, a tap elsewhere, and
// no input at all.
enum class Ending { Skip, SkipAfterReading, Background, Wait };

class ChestTutorialEndingTest : public ChestTutorialIntegrationTest, public ::testing::WithParamInterface<Ending> { };

TEST_P(ChestTutorialEndingTest, TheGiftIsPlacedSelectedAndStartedThenTheSkipStepEnds)
{
    LoadWithGift();
    Play();
    auto* screen = PlayToSkipStep();
    ASSERT_NE(screen, nullptr);
    // Kept now, because the checks after the lesson's end still need the cell.
    const auto chest = Lesson()->ChestPos();
    RunSeconds(0.5);
    const auto* arrow = PointerOf<PointTutorialPointer>(*screen);
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->IsArrow);
    EXPECT_EQ(arrow->TutorialButtonTargetId, TutorialButtons::SpeedUpUnlockButton);

    // Read before the ending, so that the skip can be shown to cost nothing.
    const auto gems = Installer().Player().Gems.Value();
    switch (GetParam()) {
    case Ending::Skip:
        PressRaised(TutorialButtons::SpeedUpUnlockButton);
        EXPECT_EQ(Installer().Player().Gems.Value(), gems) << "the skip was free";
        EXPECT_EQ(LockAt(chest), nullptr) << "the chest opened";
        break;
    case Ending::SkipAfterReading:
        // A player reads the text first, then taps SKIP where it is drawn.
        RunSeconds(3);
        Tap(ScreenCentre(Target(TutorialButtons::SpeedUpUnlockButton)->GetGameObject()));
        RunFrames(5);
        EXPECT_EQ(LockAt(chest), nullptr) << "the chest opened";
        break;
    case Ending::Background:
        // A tap near the screen's corner ends the lesson without skipping, so the chest keeps its
        // lock.
        Tap({ 20, 20 });
        EXPECT_NE(LockAt(chest), nullptr);
        break;
    case Ending::Wait:
        // With the half second already run, this stops about 1.5 seconds short of the automatic
        // end, and the next run goes about one second past it.
        RunSeconds(ChestTutorial::Step4AutoCompleteTime - 2);
        EXPECT_NE(Top<TutorialScreen>(), nullptr) << "not before the five seconds";
        RunSeconds(2.5);
        break;
    }
    // Gone, fade included.
    ASSERT_TRUE(RunReal([&] { return engine::GameObject::Find("TutorialScreen") == nullptr; }, 5));
    EXPECT_TRUE(Installer().Player().IsTutorialCompleted(TutorialType::Chest));
    EXPECT_FALSE(Tutorials().Queue().IsAnyTutorialActive());
    ExpectBoardTakesTaps(chest);
}

// The returned text becomes the last part of each test's name. Wait leaves the switch and takes
// the final return, so every path gives a name.
INSTANTIATE_TEST_SUITE_P(Endings, ChestTutorialEndingTest,
    ::testing::Values(Ending::Skip, Ending::SkipAfterReading, Ending::Background, Ending::Wait), [](const auto& info) {
        switch (info.param) {
        case Ending::Skip:
            return "Skip";
        case Ending::SkipAfterReading:
            return "SkipAfterReading";
        case Ending::Background:
            return "Background";
        case Ending::Wait:
            break;
        }
        return "Wait";
    });

TEST_F(ChestTutorialIntegrationTest, AFullBoardWaitsForAFreeCellAndAStockWithoutAChestNeverCounts)
{
    LoadWithGift([](GameInstaller& game) { FillBoard(game); });
    Play();
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    RunSeconds(1);
    // The gift is in the stock, so the full board alone is what holds the lesson back.
    EXPECT_FALSE(Lesson()->IsReadyToStart());
    EXPECT_EQ(Top<TutorialScreen>(), nullptr);

    // A sale frees a cell; the next board save makes the lesson ready.
    auto& game = Installer();
    // The last listed item will do, since any sale frees a cell; both dereferences count on the
    // filled board having one.
    const auto cell = *game.Board().GetItemPos(*game.Board().GetAllItems().back());
    ASSERT_TRUE(game.Board().SellItem(cell).sold);
    game.Board().ApplyResult();
    ASSERT_NE(WaitForTop<TutorialScreen>(), nullptr);
}

TEST_F(ChestTutorialIntegrationTest, WithoutAChestInTheStockTheGameScreenLeavesTheLessonWaiting)
{
    LoadWith({ TutorialType::Chest });
    Play();
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    RunSeconds(1);
    EXPECT_FALSE(Lesson()->IsReadyToStart());
    // Steps count from 0, so -1 shows that the lesson has stored no progress.
    EXPECT_EQ(StoredStep(TutorialType::Chest), -1);
}

class ChestTutorialScreenshotRenderTest : public ChestTutorialIntegrationTest { };

TEST_F(ChestTutorialScreenshotRenderTest, TheSkipStepWithItsArrowMatchesTheGoldenImage)
{
    LoadWithGift();
    Play();
    auto* screen = PlayToSkipStep();
    ASSERT_NE(screen, nullptr);
    // The raised button and the arrow are both awaited before drawing, as an image taken earlier
    // could lack either one.
    ASSERT_TRUE(RunReal([&] { return Target(TutorialButtons::SpeedUpUnlockButton)->IsRaised(); }, 3));
    ASSERT_TRUE(RunReal([&] { return PointerOf<PointTutorialPointer>(*screen) != nullptr; }, 3));
    RunFrames(20);
    engine::DrawList list;
    // The interface is drawn to an offscreen target of the fixture's size, so the comparison needs
    // no window.
    ui.BuildDrawList(list, engine::Camera::Main());
    engine::OffscreenRenderer renderer { Width, Height, fonts };
    renderer.Render(list);
    testsupport::ExpectMatchesGolden(
        renderer, std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/game/golden/chest_tutorial_skip_step.png");
}

} // namespace
