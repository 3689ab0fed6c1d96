/*
 * Plays the Order tutorial on a loaded game by drags, taps and clicks, and checks the stored step
 * number, the text and the pointer as it goes. Steps 0 to 2 are merges, step 3 is the tap on the
 * producer, steps 4 and 5 merge what it gave, and step 6 is the order's button. The first three
 * merges form a chain, since the result of one lies on the cell where the next drag begins. Two
 * tests come in at a later step, one by loading again over the saved state and one by setting the
 * step before entering the board.
 */
#include "TutorialGameFixture.h"

#include "board/CreateItemCommand.h"
#include "board/Item.h"
#include "board/ItemTutorialProducerAbility.h"
#include "hud/CarouselOrderRibbonPresenter.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialObject.h"
#include "onboarding/OrderTutorial.h"
#include "onboarding/TutorialPointerPresenter.h"
#include "platform/ui/Label.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/OrvaniButton.h"
#include "shell/EventsTestSupport.h"

#include <string>
#include <vector>

namespace {

using namespace gametest;

// The order tutorial on the built-in world, played through the board's real input.
class OrderTutorialIntegrationTest : public TutorialGameFixture {
protected:
    // Called after PlayFromLobby, and once more after a reload, because the screen of the former
    // scene is not the one then on top.
    TutorialScreen& OpenTutorial()
    {
        auto* screen = WaitForTop<TutorialScreen>();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // The number is that of the step still to be made: 0 before the first merge, 3 after three of
    // them. It is read from the player model through Installer() on each call, so it also holds
    // after a second load.
    std::int32_t StoredStep() { return Installer().Player().GetTutorialStep(TutorialType::Order); }
    // Null when the screen has no presenter, and also when its pointer is absent or of another
    // kind. A non-null result therefore means that the step on screen is asking for a merge.
    const MergeTutorialPointer* MergePointer(const TutorialScreen& screen)
    {
        auto* view = screen.PointerPresenter();
        return view ? dynamic_cast<const MergeTutorialPointer*>(view->Pointer()) : nullptr;
    }
    // One scripted merge by a drag, checked against the hand the step shows.
    void MergeAs(TutorialScreen& screen, Cell from, Cell to, std::int32_t nextStep)
    {
        // A fatal check leaves only this method: without a merge hand no drag is made, and the
        // caller goes on to its own next line.
        const auto* pointer = MergePointer(screen);
        ASSERT_NE(pointer, nullptr) << "step " << StoredStep();
        EXPECT_EQ(pointer->FromCell, from);
        EXPECT_EQ(pointer->ToCell, to);
        Drag(from, to);
        RunFrames(30);
        EXPECT_EQ(StoredStep(), nextStep);
    }
    // Plays the first three merges, up to the glowing producer.
    void PlayFirstMerges(TutorialScreen& screen)
    {
        // Needs a tutorial that stands at step 0, and leaves it at step 3 with the merged item on
        // Step3ToPos.
        EXPECT_EQ(ShownText(screen), "We can merge identical items");
        MergeAs(screen, OrderTutorial::Step1FromPos, OrderTutorial::Step1ToPos, 1);
        EXPECT_EQ(ShownText(screen), "Now let's merge these");
        MergeAs(screen, OrderTutorial::Step1ToPos, OrderTutorial::Step2ToPos, 2);
        // The third merge shows its hand but no text.
        EXPECT_EQ(ShownText(screen), "");
        MergeAs(screen, OrderTutorial::Step2ToPos, OrderTutorial::Step3ToPos, 3);
    }
    // Returns the button of the first target found, whether it is active or not, so the caller has
    // to check that. Null means that nothing under the main canvas carries the ribbon's id.
    OrvaniButton* GoButton()
    {
        for (auto* target : TutorialObject::FindUnder<TutorialClickable>(
                 engine::GameObject::Find("MainCanvas")->GetTransform(), TutorialButtons::StoryOrderRibbon))
            return target->GetComponent<OrvaniButton>();
        return nullptr;
    }
};

TEST_F(OrderTutorialIntegrationTest, AFreshPlayerIsLedByPointerFromTheFirstMergeToTheFirstStoryOrder)
{
    auto& game = LoadGame();
    PlayFromLobby();
    auto& screen = OpenTutorial();
    PlayFirstMerges(screen);

    // The glowing producer: a tap anywhere else does nothing, two taps on it give the scripted items.
    EXPECT_EQ(ShownText(screen), "This item is glowing. Tap it to make new items!");
    // Kept for the comparison after the taps, so that an item which lay there beforehand cannot
    // pass for a spawned one.
    const auto before = game.Board().Item(OrderTutorial::ProducePositions()[0]);
    Tap(CellCentre({ 0, 8 }));
    Tap(CellCentre(OrderTutorial::Step3ToPos));
    RunFrames(10);
    // One of the two taps on the producer has been made by now, and the step must still stand; the
    // second one ends it.
    EXPECT_EQ(StoredStep(), 3);
    Tap(CellCentre(OrderTutorial::Step3ToPos));
    RunFrames(30);
    ASSERT_EQ(StoredStep(), 4);
    for (const auto cell : OrderTutorial::ProducePositions()) {
        ASSERT_NE(game.Board().Item(cell), nullptr);
        EXPECT_EQ(game.Board().Item(cell)->Id(), "tools_1");
        EXPECT_FALSE(game.Board().Item(cell)->IsSellable()) << "the scripted spawns stay on the board";
    }
    EXPECT_NE(before, game.Board().Item(OrderTutorial::ProducePositions()[0]));

    // The two spawned items merge on the second cell, and their result is then dragged from there
    // to Step6ToPos.
    MergeAs(screen, OrderTutorial::ProducePositions()[0], OrderTutorial::ProducePositions()[1], 5);
    MergeAs(screen, OrderTutorial::ProducePositions()[1], OrderTutorial::Step6ToPos, 6);

    // The ribbon step: the board is locked, the "Go" button is raised and pointed at.
    EXPECT_EQ(ShownText(screen), "Now we can complete this order. Push the \"Go\" button!");
    EXPECT_NEAR(TextAnchor(screen), OrderTutorial::Step7TextAnchorPosition, 1e-5);
    RunSeconds(1.0);
    auto* go = GoButton();
    ASSERT_NE(go, nullptr);
    ASSERT_TRUE(go->GetGameObject().ActiveInHierarchy()) << "the first story order is ready";
    // Held across the click, so that the same component can be seen to be lowered again at the
    // end.
    auto* clickable = go->GetComponent<TutorialClickable>();
    ASSERT_TRUE(clickable->IsRaised());
    const auto* label = go->GetGameObject().GetComponentInChildren<engine::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "Go") << "the button says what the text names";
    ASSERT_NE(screen.PointerPresenter(), nullptr);
    EXPECT_NE(dynamic_cast<const PointTutorialPointer*>(screen.PointerPresenter()->Pointer()), nullptr);

    // Subscribed before the click, as the order may complete while the click is being handled. The
    // count must be exactly one, so a second completion fails too.
    int completedOrders = 0;
    auto counted = game.Album().OrderCompletedInModel.Subscribe([&](Order&) { ++completedOrders; });
    Click(go->GetGameObject());
    ASSERT_TRUE(RunReal([&] { return Top<TutorialScreen>() == nullptr; }));
    EXPECT_EQ(completedOrders, 1);
    EXPECT_TRUE(game.Player().IsTutorialCompleted(TutorialType::Order));
    EXPECT_FALSE(clickable->IsRaised());
    EXPECT_FALSE(Tutorials().Queue().IsAnyTutorialActive());
    EXPECT_EQ(Tutorials().Queue().GetTutorial(TutorialType::Order), nullptr);
}

// A player may drag either item of the pair onto the other; the result stands where the hand
// points, so the next step finds it.
TEST_F(OrderTutorialIntegrationTest, AMergeStepTakesTheDragEitherWay)
{
    auto& game = LoadGame();
    PlayFromLobby();
    auto& screen = OpenTutorial();
    // Read before the drag, because afterwards the end cell holds the merged item and its config
    // would name the level above.
    const auto into = game.Board().Item(OrderTutorial::Step1ToPos)->Config().MergeInto;
    ASSERT_TRUE(into);
    Drag(OrderTutorial::Step1ToPos, OrderTutorial::Step1FromPos);
    RunFrames(30);
    EXPECT_EQ(StoredStep(), 1);
    // The drop fell on the start cell, yet that cell must end up empty and the result must lie on
    // the end cell, where the second merge picks it up.
    ASSERT_NE(game.Board().Item(OrderTutorial::Step1ToPos), nullptr);
    EXPECT_EQ(game.Board().Item(OrderTutorial::Step1ToPos)->Id(), *into);
    EXPECT_EQ(game.Board().Item(OrderTutorial::Step1FromPos), nullptr);
    EXPECT_EQ(ShownText(screen), "Now let's merge these");
    MergeAs(screen, OrderTutorial::Step1ToPos, OrderTutorial::Step2ToPos, 2);
}

TEST_F(OrderTutorialIntegrationTest, ARestartResumesTheStepOnScreenWithItsCells)
{
    // Nothing is kept from this first load; the game and the screen are both fetched anew after
    // the second one.
    LoadGame();
    PlayFromLobby();
    PlayFirstMerges(OpenTutorial());

    // A new scene over the saved state, as after the app was closed during the tap step.
    auto& game = LoadGame();
    // Installed after the first three merges and before the board is entered, so the list holds
    // the events of the resume and none of the earlier merges.
    auto& analytics = eventstest::InstallRecordingAnalytics();
    PlayFromLobby();
    auto& screen = OpenTutorial();
    EXPECT_EQ(StoredStep(), 3);
    // The step before is ended again, then the resumed one starts.
    std::vector<std::string> funnel;
    // An event without an argument is added as an empty string, so it breaks the comparison below
    // instead of being passed over.
    for (const auto& e : analytics.events)
        if (e.Name == "User_Funnel" && e.ScreenName == "Tutorial")
            funnel.push_back(e.ArgumentValue.value_or(""));
    EXPECT_EQ(funnel, (std::vector<std::string> { "merge_1c_end", "produce_1a_start" }));
    EXPECT_EQ(ShownText(screen), "This item is glowing. Tap it to make new items!");
    ASSERT_NE(screen.PointerPresenter(), nullptr);
    const auto* tap = dynamic_cast<const TapTutorialPointer*>(screen.PointerPresenter()->Pointer());
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->Cell, OrderTutorial::Step3ToPos);
    // The hand alone is not enough: the item on the cell must carry its producer ability again
    // after the load.
    EXPECT_NE(game.Board().Item(OrderTutorial::Step3ToPos)->TutorialProducer, nullptr);
}

TEST_F(OrderTutorialIntegrationTest, ResumedAtTheRibbonStepTheBoardWaitsLockedFirst)
{
    auto& game = LoadGame();
    // Set before the board is entered, so the tutorial opens straight at step 6 while the board
    // still has its unmerged pairs, one of which is used below.
    game.Player().SetTutorialStep(TutorialType::Order, 6);
    PlayFromLobby();
    auto& screen = OpenTutorial();
    EXPECT_EQ(ShownText(screen), "");
    // Locked: a merge the board would take otherwise does not happen.
    const auto merge = FindMerge(game);
    ASSERT_TRUE(merge.has_value());
    const auto first = game.Board().Item(merge->first);
    Drag(merge->first, merge->second);
    RunFrames(10);
    EXPECT_EQ(game.Board().Item(merge->first), first);

    // The two looks bracket the wait: about one second after the drag there is still no text, and
    // a second and a half later it is there.
    RunSeconds(1.0);
    EXPECT_EQ(ShownText(screen), "");
    RunSeconds(1.5);
    EXPECT_EQ(ShownText(screen), "Now we can complete this order. Push the \"Go\" button!");
    EXPECT_EQ(StoredStep(), 6);
}

TEST_F(OrderTutorialIntegrationTest, OnlyAMergeOnTheEndCellEndsAMergeStep)
{
    auto& game = LoadGame();
    PlayFromLobby();
    auto& screen = OpenTutorial();
    ASSERT_EQ(StoredStep(), 0);
    // A bonus spawn replacing the end cell's item is not the merge the step waits for.
    const auto end = OrderTutorial::Step1ToPos;
    // The new item is built from the config of the one it replaces, so the pair still matches and
    // the scripted merge can be made at the end of the test.
    ItemData copy(&game.Board().Item(end)->Config());
    const Item::SpawnedFromProducer bonus;
    game.Board().Set(end, game.ItemFactory().Create(std::move(copy)), &bonus);
    RunFrames(10);
    EXPECT_EQ(StoredStep(), 0);
    EXPECT_EQ(ShownText(screen), "We can merge identical items");
    // And a drag elsewhere is refused while the step stands.
    Drag(OrderTutorial::Step2ToPos, OrderTutorial::Step3ToPos);
    RunFrames(10);
    EXPECT_EQ(StoredStep(), 0);
    // The real merge still ends the step, so the replaced item has not left the tutorial stuck.
    MergeAs(screen, OrderTutorial::Step1FromPos, end, 1);
}

TEST_F(OrderTutorialIntegrationTest, AMergeStepWhoseCellsCannotMergeEndsTheTutorialWithInputFree)
{
    auto& game = LoadGame();
    // The start cell emptied: the scripted merge cannot be made.
    game.Board().Set(OrderTutorial::Step1FromPos, nullptr, nullptr);
    PlayFromLobby();
    ASSERT_TRUE(RunReal([&] { return game.Player().IsTutorialCompleted(TutorialType::Order); }));
    ASSERT_TRUE(RunReal([&] { return Top<ScreenHUD>() != nullptr; }));
    EXPECT_TRUE(log.Contains("cannot merge"));
    const auto merge = FindMerge(game);
    ASSERT_TRUE(merge.has_value());
    // A changed item on the first cell shows that the drag was taken, the reverse of the check
    // made while the board is locked.
    const auto first = game.Board().Item(merge->first);
    RunFrames(30);
    Drag(merge->first, merge->second);
    RunFrames(30);
    EXPECT_NE(game.Board().Item(merge->first), first) << "the board takes input again";
}

} // namespace
