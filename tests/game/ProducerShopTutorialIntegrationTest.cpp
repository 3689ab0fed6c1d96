/*
 * Plays the producer and shop lessons in the running game, from the tap or screen that starts them
 * to the state they leave behind. Both fixtures load a game with chosen lessons, drive it with
 * taps and clicks, and then look at three things: the overlay on the navigation stack, the
 * tutorial queue, and the player's record of completed lessons. The producer tests first need a
 * recharging producer on the board, while the shop tests depend on whether the shop was unlocked
 * before or after the game screen loaded. Waits come before most checks, because screens and
 * raised buttons appear some frames after the input that causes them.
 */
#include "LessonTutorialFixture.h"

#include "board/ActiveRechargeable.h"
#include "board/ItemActiveProducerAbility.h"
#include "board/PlayerSave.h"
#include "board/UnixTimestamp.h"
#include "hud/TutorialButtons.h"
#include "hud/UIBottomBar.h"
#include "onboarding/ProducerTutorial.h"
#include "onboarding/ShopTutorial.h"
#include "shop/ScreenPopupBuyEnergy.h"
#include "shop/ShopScreen.h"

#include <string>

namespace {

using namespace gametest;

constexpr const char* ProducerId = "tree_1";

class ProducerTutorialIntegrationTest : public LessonTutorialFixture {
protected:
    // A tap producer on a free cell, emptied so it recharges.
    Cell PlaceRechargingProducer(GameInstaller& game)
    {
        // Near the middle, clear of the bars above and below the board.
        const auto free = game.Board().GetClosestFreeCell({ 3, 4 });
        EXPECT_TRUE(free);
        CreateItemCommand spawn(*free, ItemData(game.Catalog().FindItemConfig(ProducerId)),
            std::make_shared<Item::SpawnedFromScreenLoaded>());
        EXPECT_TRUE(game.Board().ExecuteCommand(spawn, true));
        // Charging by the full capacity uses up everything the producer holds; a smaller amount
        // could leave it able to produce, and the lesson is about one that can't.
        auto& recharge = Producer(*free).Rechargeable();
        recharge.Charge(recharge.Capacity());
        RunFrames(5);
        return *free;
    }
    // Looks the ability up from the cell on each call, so no test keeps a reference while frames
    // run. The cell must hold an item with a tap producer, since the result of the cast is used
    // directly.
    ItemActiveProducerAbility& Producer(Cell cell)
    {
        return *dynamic_cast<ItemActiveProducerAbility*>(Installer().Board().Item(cell)->ActiveProducer);
    }
    // Selects the producer, then activates it as a second tap does.
    void TapTwice(Cell cell)
    {
        Tap(CellCentre(cell));
        RunFrames(5);
        Tap(CellCentre(cell));
        RunFrames(5);
    }
};

TEST_F(ProducerTutorialIntegrationTest, TheFirstTapOnARechargingProducerOffersTheFreeSkip)
{
    LoadWith({ TutorialType::Producer });
    Play();
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    auto& game = Installer();
    const auto cell = PlaceRechargingProducer(game);
    // Read before the tap, so the comparison after the skip covers the whole lesson.
    const auto gems = game.Player().Gems.Value();
    TapTwice(cell);
    auto* screen = WaitForTop<TutorialScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ShownText(*screen), "This producer is in cooldown. Skip it for free now!");
    EXPECT_NEAR(TextAnchor(*screen), ProducerTutorial::ProducerTutorialTextAnchor, 1e-5);
    EXPECT_TRUE(Tutorials().Queue().IsAnyTutorialActive()) << "played through the queue";

    PressRaised(TutorialButtons::ProducerSpeedUp);
    // The button's press closes the lesson over some frames, so the checks on the player and the
    // queue wait until the overlay has left the top.
    ASSERT_TRUE(RunReal([&] { return Top<TutorialScreen>() == nullptr; }, 5));
    EXPECT_EQ(game.Player().Gems.Value(), gems) << "the first skip is free";
    EXPECT_FALSE(Producer(cell).Rechargeable().IsCharging());
    EXPECT_TRUE(game.Player().IsTutorialCompleted(TutorialType::Producer));
    EXPECT_FALSE(Tutorials().Queue().IsAnyTutorialActive());
    // Passes both when the button has gone and when it is still there but lowered; the first half
    // keeps a missing target from being dereferenced. The same form is used wherever a lesson has
    // ended.
    EXPECT_FALSE(Target(TutorialButtons::ProducerSpeedUp) && Target(TutorialButtons::ProducerSpeedUp)->IsRaised());

    // Once learnt, a recharging producer's tap shows nothing.
    Producer(cell).Rechargeable().Charge(Producer(cell).Rechargeable().Capacity());
    Tap(CellCentre(cell));
    RunFrames(30);
    EXPECT_EQ(Top<TutorialScreen>(), nullptr);
}

TEST_F(ProducerTutorialIntegrationTest, ARechargeEndingByItselfEndsTheLesson)
{
    LoadWith({ TutorialType::Producer });
    Play();
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    const auto cell = PlaceRechargingProducer(Installer());
    // Moves the recharge to three seconds from now, in milliseconds. That leaves time for the
    // lesson to open and raise its button, and the three seconds run below then carry it past the
    // end.
    Producer(cell).Rechargeable().SetTimestamp(UnixTimestamp::GetTotalMilliseconds() + 3000);
    TapTwice(cell);
    ASSERT_NE(WaitForTop<TutorialScreen>(), nullptr);
    // The button has to be raised first; otherwise the check that it is not raised at the end
    // would prove nothing.
    ASSERT_TRUE(RunReal([&] { return Target(TutorialButtons::ProducerSpeedUp)->IsRaised(); }, 5));
    RunSeconds(3);
    ASSERT_TRUE(RunReal([&] { return Top<TutorialScreen>() == nullptr; }, 5));
    EXPECT_FALSE(Target(TutorialButtons::ProducerSpeedUp) && Target(TutorialButtons::ProducerSpeedUp)->IsRaised());
    EXPECT_TRUE(Installer().Player().IsTutorialCompleted(TutorialType::Producer));
}

TEST_F(ProducerTutorialIntegrationTest, WithoutEnergyTheTapOpensTheEnergyPopupInstead)
{
    LoadWith({ TutorialType::Producer });
    Play();
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    auto& game = Installer();
    const auto cell = PlaceRechargingProducer(game);
    // Emptied only after the producer is placed and recharging, so the lack of energy is the one
    // thing that differs from the test of the free skip.
    game.Player().Energy.SetValue(0);
    TapTwice(cell);
    ASSERT_NE(WaitForTop<ScreenPopupBuyEnergy>(), nullptr);
    // Searches by object name rather than by the top screen, since an overlay lying under the
    // popup would also be wrong.
    EXPECT_EQ(engine::GameObject::Find("TutorialScreen"), nullptr);
    EXPECT_FALSE(game.Player().IsTutorialCompleted(TutorialType::Producer));
}

TEST_F(ProducerTutorialIntegrationTest, WhileAnotherLessonPlaysTheTapShowsNothingMore)
{
    // Both lessons are loaded and the shop is unlocked, so the shop lesson is playing when the
    // producer's is asked for.
    LoadWith({ TutorialType::Producer, TutorialType::Shop },
        [](GameInstaller& game) { game.Player().UnlockGatedFeature(std::string(GatedFeature::Shop)); });
    Play();
    ASSERT_NE(WaitForTop<TutorialScreen>(), nullptr);
    const auto* playing = Tutorials().Queue().CurrentPlayingTutorial();
    ASSERT_NE(playing, nullptr);
    ASSERT_EQ(playing->Type(), TutorialType::Shop);
    Tutorials().ShowTutorial(TutorialType::Producer);
    RunFrames(10);
    // Counts through the whole stack, because a second overlay could sit under the first and the
    // top screen alone would not show it. Each match adds one.
    int overlays = 0;
    for (const auto& screen : App().Navigation().Stack())
        overlays += dynamic_cast<TutorialScreen*>(screen.Get()) != nullptr;
    EXPECT_EQ(overlays, 1);
    // Compares the lesson object itself, so a shop lesson replaced or restarted as another object
    // would fail too.
    EXPECT_EQ(Tutorials().Queue().CurrentPlayingTutorial(), playing);
    EXPECT_FALSE(Installer().Player().IsTutorialCompleted(TutorialType::Producer));
}

class ShopTutorialIntegrationTest : public LessonTutorialFixture {
protected:
    // Sets the shop's gate both ways explicitly, so the tests don't depend on the state a new
    // player starts with.
    GameInstaller& LoadUnlocked(bool unlocked)
    {
        return LoadWith({ TutorialType::Shop }, [unlocked](GameInstaller& game) {
            if (unlocked)
                game.Player().UnlockGatedFeature(std::string(GatedFeature::Shop));
            else
                game.Player().LockGatedFeatures({ std::string(GatedFeature::Shop) });
        });
    }
    Tutorial* Lesson() { return Tutorials().Queue().GetTutorial(TutorialType::Shop); }
    // Returns null when the lesson does not open. The expectation here only records that, so
    // callers must assert on the result before using it.
    TutorialScreen* OpenLesson()
    {
        Play();
        auto* screen = WaitForTop<TutorialScreen>();
        EXPECT_NE(screen, nullptr);
        if (screen) {
            EXPECT_EQ(ShownText(*screen), "You can find items, gems & more in the shop!");
        }
        return screen;
    }
    // An assertion that fails here leaves only this helper, and the calling test goes on. The
    // overlay is looked up by name because another screen, such as the shop, may already be on
    // top.
    void ExpectEndedFree()
    {
        ASSERT_TRUE(RunReal([&] { return engine::GameObject::Find("TutorialScreen") == nullptr; }, 5));
        EXPECT_TRUE(Installer().Player().IsTutorialCompleted(TutorialType::Shop));
        EXPECT_FALSE(Tutorials().Queue().IsAnyTutorialActive());
        EXPECT_FALSE(Target(TutorialButtons::Shop) && Target(TutorialButtons::Shop)->IsRaised());
    }
};

TEST_F(ShopTutorialIntegrationTest, ALockedShopIsNeverReadyWhateverScreensShow)
{
    LoadUnlocked(false);
    Play();
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    // Back to the lobby and in again, so the locked shop is tried on a first load, on the lobby
    // and on a second load.
    PressBack();
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    Click("MetagameScreen/PlayButton");
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    RunSeconds(1);
    EXPECT_FALSE(Lesson()->IsReadyToStart());
    EXPECT_EQ(StoredStep(TutorialType::Shop), -1);
}

TEST_F(ShopTutorialIntegrationTest, AGameScreenShownAgainAfterAPopupIsNotALoad)
{
    LoadUnlocked(false);
    Play();
    auto* game = WaitForTop<ScreenHUD>();
    ASSERT_NE(game, nullptr);
    // Unlocked only once the game screen is up, so that load came too early for the lesson.
    // Opening and closing the shop then shows the same screen again without loading it.
    Installer().Player().UnlockGatedFeature(std::string(GatedFeature::Shop));
    RunFrames(10);
    Click(game->bottomBar->shopButton->GetGameObject());
    auto* shop = WaitForTop<ShopScreen>();
    ASSERT_NE(shop, nullptr);
    shop->Close();
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    RunSeconds(1);
    EXPECT_FALSE(Lesson()->IsReadyToStart());
    EXPECT_EQ(engine::GameObject::Find("TutorialScreen"), nullptr);
    // The next load is.
    PressBack();
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    Click("MetagameScreen/PlayButton");
    ASSERT_NE(WaitForTop<TutorialScreen>(), nullptr);
}

// The ways the lesson can end: pressing the raised shop button, leaving for the lobby by the
// bottom bar, or doing nothing until it times out.
enum class ShopEnding { ShopPush, LobbyTap, Wait };

// Adds the parameter to the shop fixture, so one test body opens the lesson once per ending and
// keeps the fixture's helpers.
class ShopTutorialEndingTest : public ShopTutorialIntegrationTest, public ::testing::WithParamInterface<ShopEnding> { };

TEST_P(ShopTutorialEndingTest, TheArrowAtTheShopEndsByItsThreeWays)
{
    LoadUnlocked(true);
    auto* screen = OpenLesson();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunReal([&] { return Target(TutorialButtons::Shop)->IsRaised(); }, 5));
    RunSeconds(0.5);
    const auto* arrow = PointerOf<PointTutorialPointer>(*screen);
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->IsArrow);
    EXPECT_EQ(arrow->TutorialButtonTargetId, TutorialButtons::Shop);
    // Found by name, because the overlay covers the game screen and Top would not return it.
    auto* bar = engine::GameObject::Find("ScreenHUD")->GetComponent<ScreenHUD>()->bottomBar;
    switch (GetParam()) {
    case ShopEnding::ShopPush:
        Click(Target(TutorialButtons::Shop)->GetGameObject());
        ExpectEndedFree();
        EXPECT_NE(Top<ShopScreen>(), nullptr);
        break;
    case ShopEnding::LobbyTap:
        Click(bar->metagameButton->GetGameObject());
        ExpectEndedFree();
        EXPECT_NE(WaitForTop<MetagameScreen>(), nullptr);
        break;
    case ShopEnding::Wait:
        // With the half second above this makes at least 3.5 seconds, short of the five; the next
        // 2.5 bring it to at least 6, past them. Changing the lesson's time means changing these
        // waits.
        RunSeconds(3);
        EXPECT_NE(engine::GameObject::Find("TutorialScreen"), nullptr) << "not before the five seconds";
        RunSeconds(2.5);
        ExpectEndedFree();
        EXPECT_NE(Top<ScreenHUD>(), nullptr);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, ShopTutorialEndingTest,
    ::testing::Values(ShopEnding::ShopPush, ShopEnding::LobbyTap, ShopEnding::Wait), [](const auto& info) {
        // GoogleTest needs a unique suffix of letters, digits or underscores for each value. A new
        // ending must get its own name here, as anything unmatched is called "Wait".
        return std::string(info.param == ShopEnding::ShopPush ? "ShopPush"
                : info.param == ShopEnding::LobbyTap          ? "LobbyTap"
                                                              : "Wait");
    });

} // namespace
