// The game screen and its popups while a lesson's overlay is in the navigation stack.
#include "TutorialGameFixture.h"

#include "board/Item.h"
#include "board/PlayerSave.h"
#include "hud/InputController.h"
#include "hud/LevelInfoPopup.h"
#include "hud/ScreenInventory.h"

#include <functional>

namespace {

using namespace gametest;

class TutorialOverlayIntegrationTest : public TutorialGameFixture {
protected:
    TutorialOverlayIntegrationTest() { playTutorials = false; }
};

TEST_F(TutorialOverlayIntegrationTest, UnderALessonTheSelectionStaysAndTheBackKeyClosesNothing)
{
    auto& game = OpenGameScreen();
    game.Player().UnlockGatedFeature(std::string(GatedFeature::Inventory));
    auto& input = *Top<ScreenHUD>()->inputController;
    const auto& board = game.Board().GetBoard();
    const auto cell = board.GetItemPosByPredicate([](const Item& item) { return !item.IsImmovable(); });
    ASSERT_TRUE(cell);
    Tap(CellCentre(*cell));
    ASSERT_EQ(input.SelectedCell(), cell);

    // The lesson's steps work on the board's selection, so its overlay leaves it.
    auto lesson = Stub(TutorialType::Inventory);
    App().Navigation().Push<TutorialScreen>(TutorialScreenIntent { lesson }, true);
    ASSERT_NE(WaitForTop<TutorialScreen>(), nullptr);
    EXPECT_EQ(input.SelectedCell(), cell);
    PressBack();
    EXPECT_NE(Top<TutorialScreen>(), nullptr) << "the overlay keeps the game screen under it";
    EXPECT_EQ(App().Navigation().Stack().size(), 3u);

    // A lesson opens these screens over its overlay and waits for them; the back key does not close
    // them while it runs.
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<bool()> shown;
    };
    const Case cases[] = {
        { "inventory", [&] { App().Navigation().Push<ScreenInventory>(true); },
            [&] { return Top<ScreenInventory>() != nullptr; } },
        { "level popup", [&] { App().Navigation().Push<LevelInfoPopup>(true); },
            [&] { return Top<LevelInfoPopup>() != nullptr; } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        test.open();
        ASSERT_TRUE(RunReal(test.shown));
        RunFrames(OpenFrames);
        PressBack();
        RunFrames(OpenFrames);
        EXPECT_TRUE(test.shown());
        Top<UIScreenWithoutIntent>()->Close();
        ASSERT_TRUE(RunReal([&] { return Top<TutorialScreen>() != nullptr; }));
    }

    // Once the lesson is over the back key closes them again.
    lesson->ForceCompleteTutorial();
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        test.open();
        ASSERT_TRUE(RunReal(test.shown));
        RunFrames(OpenFrames);
        PressBack();
        EXPECT_TRUE(RunReal([&] { return Top<ScreenHUD>() != nullptr; }));
    }
}

} // namespace
