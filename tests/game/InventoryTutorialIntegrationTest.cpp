/*
 * Plays the inventory lesson from unlock to finish, and checks that it resumes after a reload and
 * places its text according to the item's row. A second, parameterised suite starts lessons
 * without the thing they teach and expects each to finish by itself. The tests share a sequence:
 * LoadWith prepares the game, Play enters it, and the test then waits for screens and acts on
 * them. The stored step and the completed flag tell how far a lesson has come, and the step is
 * what a later run resumes from.
 */
#include "LessonTutorialFixture.h"

#include "board/Inventory.h"
#include "board/PlayerSave.h"
#include "hud/InventoryButton.h"
#include "hud/ScreenInventory.h"
#include "hud/TutorialButtons.h"
#include "onboarding/ChestTutorial.h"
#include "onboarding/InventoryTutorial.h"

#include <string>

namespace {

using namespace gametest;

class InventoryTutorialIntegrationTest : public LessonTutorialFixture {
protected:
    Tutorial* Lesson() { return Tutorials().Queue().GetTutorial(TutorialType::Inventory); }
    // The first movable plain item dragged by finger onto the inventory button.
    void DragToInventory(Cell cell)
    {
        // The HUD is looked up by name because the tutorial overlay is the top screen during this
        // drag, so asking for the HUD as top screen would not do.
        auto& button = *engine::GameObject::Find("ScreenHUD")->GetComponent<ScreenHUD>()->inventoryButton;
        const auto start = CellCentre(cell);
        const auto target = ScreenCentre(button.GetGameObject());
        Pointer(engine::PointerEvent::Type::Down, start);
        Pointer(engine::PointerEvent::Type::Move, { (start.x + target.x) / 2, (start.y + target.y) / 2 });
        Pointer(engine::PointerEvent::Type::Move, target);
        // The drag probes what lies under it a few times a second, so the finger rests here long
        // enough for the button to be noticed before the release.
        RunSeconds(0.5);
        Pointer(engine::PointerEvent::Type::Up, target);
        RunFrames(10);
    }
};

TEST_F(InventoryTutorialIntegrationTest, AnUnlockWithAFreeCellWaitsForTheNextGameScreenThenPlaysEveryStep)
{
    LoadWith({ TutorialType::Inventory });
    Play();
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    auto& game = Installer();
    game.Player().UnlockGatedFeature(std::string(GatedFeature::Inventory));
    RunFrames(10);
    EXPECT_FALSE(Lesson()->IsReadyToStart()) << "the board has room; the lesson waits";
    EXPECT_EQ(engine::GameObject::Find("TutorialScreen"), nullptr);

    // Entering the game screen again is what starts the lesson, so the test goes back to the lobby
    // and presses Play once more.
    PressBack();
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    Click("MetagameScreen/PlayButton");
    auto* screen = WaitForTop<TutorialScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ShownText(*screen), "You've unlocked the inventory! Drag an item to the icon to store it.");
    const auto first = game.Board().GetFirstAvailableItem();
    ASSERT_TRUE(first);
    // An item at y = 6 keeps the default anchor, one at y = 7 gets the bottom-item anchor.
    const auto expectedAnchor
        = first->cell.y >= 7 ? InventoryTutorial::BottomItemTextAnchor : TutorialScreen::DefaultTextAnchorPosition;
    EXPECT_NEAR(TextAnchor(*screen), expectedAnchor, 1e-5);
    RunSeconds(0.5);
    const auto* drag = PointerOf<DragFromCellToButtonTutorialPointer>(*screen);
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->FromCell, first->cell);

    DragToInventory(first->cell);
    // Step 1 is stored as soon as the item is dropped; a restart from here resumes at the tap on
    // the button.
    ASSERT_EQ(StoredStep(TutorialType::Inventory), 1);
    EXPECT_EQ(ShownText(*screen), "Tap the icon to open the inventory.");
    PressRaised(TutorialButtons::InventoryButton);
    auto* inventory = WaitForTop<ScreenInventory>();
    ASSERT_NE(inventory, nullptr);
    RunFrames(5);
    EXPECT_EQ(inventory->bottomText->Text(), InventoryTutorial::InventoryBottomText);
    EXPECT_TRUE(game.Player().IsTutorialCompleted(TutorialType::Inventory)) << "from the inventory on, never again";

    // The lesson already counts as completed here, yet its last steps still run: the item is taken
    // back out, then the screen is left.
    PressRaised(TutorialButtons::InventoryItem);
    EXPECT_TRUE(game.GetInventory().Items().empty());
    EXPECT_NE(game.Board().Item(first->cell), nullptr) << "back on its cell";
    PressRaised(TutorialButtons::InventoryQuit);
    ASSERT_TRUE(RunReal([&] { return engine::GameObject::Find("TutorialScreen") == nullptr; }, 5));
    EXPECT_NE(WaitForTop<ScreenHUD>(), nullptr);
    EXPECT_FALSE(Tutorials().Queue().IsAnyTutorialActive());
}

TEST_F(InventoryTutorialIntegrationTest, ATutorialItemOnTheTwoBottomRowsRaisesTheText)
{
    // Only the bottom-right corner keeps a movable plain item.
    LoadWith({ TutorialType::Inventory }, [](GameInstaller& game) {
        game.Player().UnlockGatedFeature(std::string(GatedFeature::Inventory));
        const auto size = game.Board().BoardSize();
        for (const auto& item : game.Board().GetAllItems())
            if (auto cell = game.Board().GetItemPos(*item))
                game.Board().SellItem(*cell);
        game.Board().ApplyResult();
        // Cells count from zero, so a board of 7 by 9 would have this corner at (6, 8).
        const Cell corner { size.x - 1, size.y - 1 };
        for (const auto& config : game.Catalog().Items())
            if (!config.ActiveProducer && !config.PassiveProducer && !config.Lock && !config.Collectable
                && config.SellPrice) {
                CreateItemCommand spawn(corner, ItemData(&config), std::make_shared<Item::SpawnedFromScreenLoaded>());
                // A failed ASSERT leaves just this lambda; the test body goes on and checks the
                // item again below.
                ASSERT_TRUE(game.Board().ExecuteCommand(spawn, true));
                break;
            }
    });
    Play();
    auto* screen = WaitForTop<TutorialScreen>();
    ASSERT_NE(screen, nullptr);
    const auto first = Installer().Board().GetFirstAvailableItem();
    ASSERT_TRUE(first);
    // Guards the setup: with fewer than eight rows the corner would not reach row 7, and the
    // anchor check below would not apply.
    ASSERT_GE(first->cell.y, 7);
    EXPECT_NEAR(TextAnchor(*screen), InventoryTutorial::BottomItemTextAnchor, 1e-5);
}

TEST_F(InventoryTutorialIntegrationTest, AnAppClosedBeforeTheInventoryOpenedResumesAtTheButtonStep)
{
    LoadWith({ TutorialType::Inventory },
        [](GameInstaller& game) { game.Player().UnlockGatedFeature(std::string(GatedFeature::Inventory)); });
    Play();
    ASSERT_NE(WaitForTop<TutorialScreen>(), nullptr);
    const auto first = Installer().Board().GetFirstAvailableItem();
    ASSERT_TRUE(first);
    DragToInventory(first->cell);
    ASSERT_EQ(StoredStep(TutorialType::Inventory), 1);
    RunFrames(5);

    // Loading again stands in for the restart. Step 1 and the stored item must survive it, so the
    // lesson opens on the button text instead of asking for another drag.
    auto& game = LoadGame();
    Play();
    auto* screen = WaitForTop<TutorialScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ShownText(*screen), "Tap the icon to open the inventory.");
    auto* lesson = dynamic_cast<InventoryTutorial*>(Lesson());
    ASSERT_NE(lesson, nullptr);
    ASSERT_FALSE(game.GetInventory().Items().empty());
    // The resumed lesson has to find its item in the inventory, since the drag took it off the
    // board. The id checked next is the one by which the full lesson's item step is pressed.
    EXPECT_EQ(lesson->TutorialItem(), game.GetInventory().Items().front());
    EXPECT_EQ(lesson->TutorialItem()->TutorialId, TutorialButtons::InventoryItem);
}

// A lesson whose subject is missing ends at once, leaving no overlay and the board free.
struct SoftLockCase {
    // Becomes part of the gtest name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    TutorialType kind;
    // Handed to LoadWith to alter the loaded game; the Producer case leaves it empty.
    std::function<void(GameInstaller&)> prepare;
    // Whether an item is left on the board to show that taps reach it.
    bool itemLeft = true;
};

class LessonSoftLockTest : public LessonTutorialFixture, public ::testing::WithParamInterface<SoftLockCase> { };

TEST_P(LessonSoftLockTest, EndsAtOnceWithInputFree)
{
    const auto& c = GetParam();
    LoadWith({ c.kind }, c.prepare);
    Play();
    // Play is not relied on to begin this lesson; the test asks for it once the HUD is up.
    if (c.kind == TutorialType::Producer) {
        ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
        // The tap's lesson with nothing selected.
        Tutorials().ShowTutorial(TutorialType::Producer);
    }
    // All three conditions must hold in the same poll: HUD on top, no overlay, lesson completed.
    // The streamed values are evaluated on failure and tell which one was missing.
    ASSERT_TRUE(RunReal(
        [&] {
            return Top<ScreenHUD>() != nullptr && engine::GameObject::Find("TutorialScreen") == nullptr
                && Installer().Player().IsTutorialCompleted(c.kind);
        },
        10))
        << "top game screen " << (Top<ScreenHUD>() != nullptr) << ", overlay "
        << (engine::GameObject::Find("TutorialScreen") != nullptr) << ", completed "
        << Installer().Player().IsTutorialCompleted(c.kind) << ", step " << StoredStep(c.kind);
    EXPECT_FALSE(Tutorials().Queue().IsAnyTutorialActive());
    if (c.itemLeft)
        ExpectBoardTakesTaps();
}

INSTANTIATE_TEST_SUITE_P(Cases, LessonSoftLockTest,
    ::testing::Values(SoftLockCase { "ChestResumedWithoutAChest", TutorialType::Chest,
                          [](GameInstaller& game) {
                              game.Player().SetTutorialStep(TutorialType::Chest, 1);
                              // The starting grid's chests go, as if sold before the app closed.
                              for (const auto& item : game.Board().GetAllItems())
                                  if (item->IsChest())
                                      game.Board().Set(*game.Board().GetItemPos(*item), nullptr, nullptr);
                              game.Board().ApplyResult();
                          } },
        SoftLockCase { "InventoryResumedEmpty", TutorialType::Inventory,
            [](GameInstaller& game) {
                game.Player().UnlockGatedFeature(std::string(GatedFeature::Inventory));
                // Step 1 says the item was already dropped, yet nothing is stored, so the resumed
                // lesson has no item to point at.
                game.Player().SetTutorialStep(TutorialType::Inventory, 1);
            } },
        SoftLockCase { "InventoryWithoutAMovableItem", TutorialType::Inventory,
            [](GameInstaller& game) {
                game.Player().UnlockGatedFeature(std::string(GatedFeature::Inventory));
                // Every item goes, so there is nothing to drag; itemLeft is false below because
                // the final tap check needs an item.
                for (const auto& item : game.Board().GetAllItems())
                    game.Board().Set(*game.Board().GetItemPos(*item), nullptr, nullptr);
                game.Board().ApplyResult();
            },
            false },
        SoftLockCase { "ProducerWithNothingSelected", TutorialType::Producer, {} }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
