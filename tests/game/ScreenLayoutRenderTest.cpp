// Every screen opened as a player opens it, on a large and a small phone and on one with a notch:
// nothing a person taps is covered, no text runs out of its box or reads as a name, nothing leaves
// the safe area, and a picture of each screen is kept beside the golden one.
#include "LayoutInspection.h"
#include "PlayedGameFixture.h"
#include "ScreenLayoutFixture.h"

#include "board/BoardLogic.h"
#include "board/Cell.h"
#include "board/CreateItemCommand.h"
#include "board/Item.h"
#include "board/ItemConfig.h"
#include "board/ItemData.h"
#include "board/PlayerModel.h"
#include "board/PlayerSave.h"
#include "board/ResourceController.h"
#include "extras/NotificationSettingsScreen.h"
#include "extras/PushPermissionPrompt.h"
#include "extras/SettingsScreen.h"
#include "extras/SocialLoginPopup.h"
#include "game/GameTutorials.h"
#include "hud/BoardPresenter.h"
#include "hud/CarouselOrderRibbonPresenter.h"
#include "hud/CarouselPresenter.h"
#include "hud/InventoryButton.h"
#include "hud/ItemInfoPopup.h"
#include "hud/ItemStackCardPresenter.h"
#include "hud/ItemStackPresenter.h"
#include "hud/LevelInfoPopup.h"
#include "hud/LevelUpScreen.h"
#include "hud/OrderPopup.h"
#include "hud/QuickInfoPanel.h"
#include "hud/ScreenHUD.h"
#include "hud/ScreenInventory.h"
#include "hud/SetupCamera.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialObject.h"
#include "hud/UIBottomBar.h"
#include "hud/UIResourcePresenterEnergy.h"
#include "hud/UIResourcePresenterReputation.h"
#include "hud/UITopBar.h"
#include "onboarding/Tutorial.h"
#include "onboarding/TutorialPointerPresenter.h"
#include "onboarding/TutorialScreen.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Input.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TtfFonts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/vendors/PushSdk.h"
#include "postcards/AlbumScreen.h"
#include "postcards/MetagameOrderButton.h"
#include "postcards/MetagameScreen.h"
#include "progression/LevelTable.h"
#include "progression/Order.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/SystemLayer.h"
#include "screenkit/UIScreenWithoutIntent.h"
#include "shop/ScreenPopupBuyEnergy.h"
#include "shop/ShopScreen.h"
#include "support/golden/GoldenImage.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace gametest;

// Adds nothing to the fixture but a suite name, which the instantiation at the end uses to run
// each test on each device.
class ScreenLayoutRenderTest : public ScreenLayoutFixture { };

TEST_P(ScreenLayoutRenderTest, TheLobbyTheGameScreenAndWhatItsBarsOpenLayOutWhole)
{
    LoadGame();
    // Unlocked before the lobby is reached, because the shop and inventory buttons are tapped
    // further down.
    for (const auto feature : { GatedFeature::Shop, GatedFeature::Inventory, GatedFeature::AlbumButton })
        Installer().Player().UnlockGatedFeature(std::string(feature));
    FillBalances();
    ASSERT_NE(ReachLobby(), nullptr);
    RunFrames(OpenFrames);
    Inspect("lobby");

    // Buttons that hold no order are passed over and the first that has one is kept, since only an
    // order can open the popup.
    MetagameOrderButton* order = nullptr;
    for (auto* button : engine::GameObject::Find("OrderButtons")->GetComponentsInChildren<MetagameOrderButton>())
        if (button->Order && !order)
            order = button;
    ASSERT_NE(order, nullptr) << "the first story order's button";
    Tap(order->GetGameObject());
    ASSERT_NE(Opened<OrderPopup>(), nullptr);
    Inspect("order_popup", true);
    PressBack();
    ASSERT_NE(Opened<MetagameScreen>(), nullptr);

    // The back key has just returned to the lobby, and the assertion above guarantees that the top
    // screen is not null here.
    Tap(*Top<MetagameScreen>()->playButton);
    auto* board = Opened<ScreenHUD>();
    ASSERT_NE(board, nullptr);
    Inspect("game_screen");

    // Each opens from the game screen and the back key returns to it.
    struct Opening {
        const char* screen;
        // A function and not a reference, so the button is looked up when its turn comes and not
        // while the table is being built.
        std::function<engine::GameObject&()> button;
        // Hides the screen's type, which differs between rows, and waits for that screen to open
        // before answering.
        std::function<bool()> opened;
    };
    const auto topBar = [] { return engine::GameObject::Find("UITopBar")->GetComponent<UITopBar>(); };
    const std::vector<Opening> openings {
        { "level_info", [&]() -> engine::GameObject& { return topBar()->reputationResourcePresenter->GetGameObject(); },
            [&] { return Opened<LevelInfoPopup>() != nullptr; } },
        { "settings", [&]() -> engine::GameObject& { return topBar()->settingsButton->GetGameObject(); },
            [&] { return Opened<SettingsScreen>() != nullptr; } },
        { "shop_coins", [&]() -> engine::GameObject& { return topBar()->coinsResourcePresenter->GetGameObject(); },
            [&] { return Opened<ShopScreen>() != nullptr; } },
        { "shop_offers", [&]() -> engine::GameObject& { return board->bottomBar->shopButton->GetGameObject(); },
            [&] { return Opened<ShopScreen>() != nullptr; } },
        { "inventory", [&]() -> engine::GameObject& { return board->inventoryButton->GetGameObject(); },
            [&] { return Opened<ScreenInventory>() != nullptr; } },
    };
    // Every round has to end on the game screen again, otherwise the next tap would meet a popup
    // instead of the bar. Both shop rows accept any ShopScreen, so only their pictures tell the
    // two entrances apart.
    for (const auto& opening : openings) {
        SCOPED_TRACE(opening.screen);
        Tap(opening.button());
        ASSERT_TRUE(opening.opened());
        Inspect(opening.screen, true);
        PressBack();
        ASSERT_NE(Opened<ScreenHUD>(), nullptr);
    }
}

// The steps share one board and depend on their order. The ready order's items are placed while
// there is still room, and only then is the board filled, because Spawn needs a free cell.
TEST_P(ScreenLayoutRenderTest, TheBoardsPanelAndThePopupsItsItemsOpenLayOutWhole)
{
    auto& game = LoadGame();
    FillBalances();
    // Gives the pile a card that is still waiting when the board is full, for the tap near the end
    // of this test.
    game.Player().AddStockedItem(ItemData(game.Catalog().FindItemConfig("wood_1")), true, true);
    ASSERT_NE(ReachLobby(), nullptr);
    RunFrames(OpenFrames);
    Tap(*Top<MetagameScreen>()->playButton);
    auto* board = Opened<ScreenHUD>();
    ASSERT_NE(board, nullptr);

    const auto wood = Spawn("wood_3");
    RunFrames(2);
    TapCell(wood);
    RunFrames(OpenFrames);
    ASSERT_TRUE(board->quickInfoPanel->infoButton->ActiveInHierarchy()) << "the item is selected";
    Inspect("selection_panel");
    Tap(*board->quickInfoPanel->infoButton);
    ASSERT_NE(Opened<ItemInfoPopup>(), nullptr);
    Inspect("item_info", true);
    PressBack();
    ASSERT_NE(Opened<ScreenHUD>(), nullptr);

    // A producer's tap with no energy left.
    const auto tree = Spawn("tree_1");
    // FillBalances raised the energy to its cap, so it has to be emptied here for the producer to
    // run out.
    game.Player().Energy.SetValue(0);
    RunFrames(5);
    TapCell(tree);
    // One tap on an item selects it, as with the wood above, so the producer is tapped a second
    // time to be used.
    TapCell(tree);
    ASSERT_NE(Opened<ScreenPopupBuyEnergy>(), nullptr);
    Inspect("out_of_energy", true);
    PressBack();
    ASSERT_NE(Opened<ScreenHUD>(), nullptr);

    // An order whose items are all on the board: its ribbon offers to complete it.
    std::shared_ptr<Order> ready;
    // Takes the first order that is unfinished and has a ribbon in the carousel; without a ribbon
    // there would be nothing to watch below.
    for (const auto& order : game.Album().GetCurrentOrderedOrders())
        if (!ready && !order->AllTasksCompleted() && board->carousel->FindRibbon(*order))
            ready = order;
    ASSERT_NE(ready, nullptr);
    // Spawns the full quantity of each item, so a requirement of two places two. What the board
    // already holds is not counted, which at worst leaves extra items.
    for (const auto& required : ready->CurrentTask().RequiredItems())
        for (std::int32_t i = 0; i < required.Quantity; ++i)
            Spawn(required.Id);
    // The ribbon is looked up again on each poll and may be missing for a while, so a pointer kept
    // from before the spawns is not relied on.
    ASSERT_TRUE(RunReal([&] {
        auto* ribbon = board->carousel->FindRibbon(*ready);
        return ribbon && ribbon->CurrentState() == CarouselOrderRibbonPresenter::State::ReadyForCollection;
    }));
    RunFrames(OpenFrames);
    Inspect("carousel_ready");

    // The pile's card tapped with no cell free says so beside the pile.
    while (game.Board().GetBoard().TryGetFirstEmptySlot())
        Spawn("wood_1");
    RunFrames(5);
    // The card stocked at the start must still be in the pile, and calling back on an empty list
    // would be undefined.
    ASSERT_FALSE(board->itemStack->Cards().empty());
    Tap(board->itemStack->Cards().back()->GetGameObject());
    RunFrames(20);
    ASSERT_TRUE(PlayedGameFixture::Shown("ItemStack/GridIsFullMessage"));
    Inspect("board_full");

    // The experience of the level complete: the level's popup leads to the level-up screen.
    const auto* level = game.Levels().FindLevel(game.Player().Level());
    ASSERT_NE(level, nullptr);
    // Sets exactly the reputation that the current level asks for, the smallest amount that
    // completes it, so the popup offers its complete button.
    game.Player().SetReputation(level->Reputation);
    RunFrames(5);
    Tap(engine::GameObject::Find("UITopBar")->GetComponent<UITopBar>()->reputationResourcePresenter->GetGameObject());
    auto* popup = Opened<LevelInfoPopup>();
    ASSERT_NE(popup, nullptr);
    Inspect("level_info_complete", true);
    Tap(*popup->completeButton);
    ASSERT_NE(Opened<LevelUpScreen>(), nullptr);
    // The level's gifts fly over it to their counters first.
    RunSeconds(3);
    Inspect("level_up", true);
}

// Each popup is closed with the back key and the settings must be on top again before the next
// button is tapped by its path.
TEST_P(ScreenLayoutRenderTest, TheSettingsAndWhatTheyOpenLayOutWhole)
{
    LoadGame();
    ASSERT_NE(ReachLobby(), nullptr);
    RunFrames(OpenFrames);
    Tap(*Top<MetagameScreen>()->playButton);
    ASSERT_NE(Opened<ScreenHUD>(), nullptr);
    Tap(engine::GameObject::Find("UITopBar")->GetComponent<UITopBar>()->settingsButton->GetGameObject());
    ASSERT_NE(Opened<SettingsScreen>(), nullptr);

    Tap("SettingsScreen/NotificationsButton");
    ASSERT_NE(Opened<NotificationSettingsScreen>(), nullptr);
    Inspect("notification_settings", true);
    PressBack();
    ASSERT_NE(Opened<SettingsScreen>(), nullptr);

    Tap("SettingsScreen/SaveProgressButton");
    ASSERT_NE(Opened<SocialLoginPopup>(), nullptr);
    Inspect("social_login", true);
    PressBack();
    ASSERT_NE(Opened<SettingsScreen>(), nullptr);

    // The system's prompt stands over whatever screen asked.
    engine::PushSdk::Instance().holdPermissionRequests = true;
    // While requests are held this one stays pending, which leaves the prompt standing for its
    // picture. The callback ignores the answer because the test looks at the pending count
    // instead.
    engine::PushSdk::Instance().RequestPermission([](int) {});
    RunFrames(OpenFrames);
    ASSERT_TRUE(PlayedGameFixture::Shown("PushPermissionPrompt"));
    Inspect("push_prompt");
    Tap("PushPermissionPrompt/DenyButton");
    RunFrames(2);
    // The tap on Deny must have settled the request; one left pending would show that the button
    // did not reach the SDK.
    EXPECT_EQ(engine::PushSdk::Instance().PendingPermissionRequests(), 0u);
    // The SDK object is shared by the whole process, so a flag left on would hold the requests of
    // later tests too.
    engine::PushSdk::Instance().holdPermissionRequests = false;
}

TEST_P(ScreenLayoutRenderTest, EveryPageOfTheAlbumLaysOutWhole)
{
    LoadGame();
    Installer().Player().UnlockGatedFeature(std::string(GatedFeature::AlbumButton));
    ASSERT_NE(ReachLobby(), nullptr);
    RunFrames(OpenFrames);
    Tap("MetagameScreen/AlbumButton");
    auto* album = Opened<AlbumScreen>();
    ASSERT_NE(album, nullptr);
    // The album fills its pages over time. A picture taken earlier would show a half-filled page
    // and differ from run to run.
    ASSERT_TRUE(RunReal([album] { return !album->IsPopulating(); }));
    RunFrames(2);
    // Choosing a tab can start populating again, so the wait is repeated for each page before its
    // frames are run and its picture taken.
    for (const auto& [tab, page] : { std::pair { "StickersTab", "album_stickers" },
             std::pair { "AlbumsTab", "album_postcards" }, std::pair { "ContactsTab", "album_contacts" } }) {
        SCOPED_TRACE(tab);
        Tap(std::string("AlbumScreen/") + tab);
        ASSERT_TRUE(RunReal([album] { return !album->IsPopulating(); }));
        RunFrames(OpenFrames);
        Inspect(page, true);
    }
}

// A tutorial's hand leaves what it points at in sight, and the system's prompt stands above both the
// lesson's raised targets and its hand.
TEST_P(ScreenLayoutRenderTest, TheTutorialsLeaveWhatTheyPointAtInSightAndUnderThePrompt)
{
    // Set before the load, so that the game is composed with its tutorials on.
    playTutorials = true;
    LoadGame();
    ASSERT_NE(ReachLobby(), nullptr);
    RunFrames(OpenFrames);
    Tap(*Top<MetagameScreen>()->playButton);
    // Waits for the pointer as well as the screen, because the screen can be on top before its
    // pointer exists.
    ASSERT_TRUE(RunReal([&] { return Top<TutorialScreen>() && Top<TutorialScreen>()->PointerPresenter(); }));
    // The hand's first half second rests on the cell it starts from.
    RunFrames(20);
    Inspect("order_tutorial");

    engine::PushSdk::Instance().holdPermissionRequests = true;
    engine::PushSdk::Instance().RequestPermission([](int) {});
    RunFrames(OpenFrames);
    Inspect("push_prompt_over_tutorial");
    const auto sorted = ui.SortedCanvases();
    // Turns a canvas into its index in the sorted list, where a later canvas lies above an earlier
    // one: a prompt at 5 over a hand at 4 passes.
    const auto position = [&](const engine::Canvas* canvas) {
        return std::find(sorted.begin(), sorted.end(), canvas) - sorted.begin();
    };
    const auto* prompt = PlayedGameFixture::FindPath("PushPermissionPrompt")->GetComponent<engine::Canvas>();
    const auto* pointer = Top<TutorialScreen>()->PointerPresenter()->GetComponent<engine::Canvas>();
    EXPECT_GT(position(prompt), position(pointer)) << "the prompt is drawn and hit above the hand";
    // Answered directly and not by a tap, and before the hold is lifted, so that the shared SDK is
    // left with no waiting request.
    PushPermissionPrompt::Answer(PushPermissionPrompt::Denied);
    engine::PushSdk::Instance().holdPermissionRequests = false;

    // The level-up lesson points at the level counter.
    auto& tutorials = *engine::GameObject::Find("LumvaleApplication")->GetComponent<GameTutorials>();
    // Every lesson except the level-up one is marked complete, both in the running queue and in
    // the player's data. The level-up lesson is then the only one left for the reloaded game to
    // start.
    for (const auto kind : Tutorial::Factory::Kinds())
        if (kind != TutorialType::LevelUp) {
            tutorials.Queue().CompleteTutorial(kind);
            Installer().Player().CompleteTutorial(kind);
        }
    const auto* level = Installer().Levels().FindLevel(Installer().Player().Level());
    ASSERT_NE(level, nullptr);
    // Reaching the level's reputation is what gives the lesson its occasion, so it is set before
    // the reload.
    Installer().Player().SetReputation(level->Reputation);
    RunFrames(2);
    // The queue and the level found above belong to the scene this load replaces, so from here on
    // everything is looked up anew.
    LoadGame();
    // Polls until the pointer aims at the named target. The screen, its pointer and the pointer's
    // target can each be missing while the lesson starts, so each is checked before the next is
    // read.
    const auto pointingAt = [&](const char* target) {
        return RunReal([&] {
            auto* screen = Top<TutorialScreen>();
            auto* view = screen ? screen->PointerPresenter() : nullptr;
            return view && view->Target() && view->Target()->Id() == target;
        });
    };
    ASSERT_TRUE(pointingAt(TutorialButtons::ReputationButton));
    RunFrames(OpenFrames);
    Inspect("level_up_tutorial_counter");
}

// Five tests on three devices make fifteen cases. The suffixes are Phone1080, Phone540 and
// Notched, because a parameter name in GoogleTest may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Devices, ScreenLayoutRenderTest, LayoutDevices(), LayoutDeviceName);

} // namespace
