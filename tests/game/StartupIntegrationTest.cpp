// From an empty data folder to the main screen, then played by pointer events as a person would:
// Play, a merge dragged on the board, an order completed; the same board after a scene reload.
#include "PlayedGameFixture.h"

#include "board/CreateItemCommand.h"
#include "board/Item.h"
#include "board/ItemConfig.h"
#include "board/ItemData.h"
#include "game/LumvaleApplication.h"
#include "game/adapters/StoryAdapters.h"
#include "hud/BoardPresenter.h"
#include "hud/BoardSlot.h"
#include "hud/CarouselPresenter.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/MainScreen.h"
#include "hud/ScreenHUD.h"
#include "hud/SplashScreen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "postcards/CutsceneManager.h"
#include "postcards/MetagameScreen.h"
#include "postcards/PostcardImagePresenter.h"
#include "postcards/PostcardSceneHost.h"
#include "progression/Order.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/OrvaniButton.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

using namespace gametest;

// The sprite of the opening cutscene's first background.
std::string OpeningBackground(GameInstaller& game)
{
    const auto cutscenes = GameCutsceneSource(game.ConfigLoads()).GetCutscenes();
    const auto opening = std::find_if(cutscenes->begin(), cutscenes->end(),
        [](const CutsceneConfig& c) { return c.TriggerType == CutsceneManager::FirstStartTrigger; });
    const auto& backgrounds = game.Characters().Backgrounds();
    const auto found = std::find_if(backgrounds.begin(), backgrounds.end(),
        [&](const BackgroundVisualConfig& b) { return b.Id == opening->Stages.front().BackgroundId; });
    return found != backgrounds.end() ? found->Sprite : std::string();
}

// A new player as the game meets one: the opening cutscene first.
class StartupIntegrationTest : public PlayedGameFixture {
protected:
    StartupIntegrationTest()
    {
        playOpening = true;
        skipCutscenes = false;
    }
};

TEST_F(StartupIntegrationTest, ANewPlayersSceneIsBuiltUnderTheOpeningsFirstBackground)
{
    scenes.LoadScene(GameSceneName);
    ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("PostcardScene") != nullptr; }));
    auto* host = engine::GameObject::Find("PostcardScene")->GetComponent<PostcardSceneHost>();
    ASSERT_EQ(host->Current(), nullptr);
    std::optional<std::string> shown;
    bool underCutscene = false;
    const auto built = host->SceneBuilt.Subscribe([&](PostcardImagePresenter& scene) {
        const auto* foreground = scene.foreground;
        shown = foreground && foreground->GetGameObject().ActiveSelf() && foreground->sprite ? foreground->sprite->name
                                                                                             : std::string();
        underCutscene = Top<CutsceneScreen>() != nullptr;
    });
    ASSERT_TRUE(RunReal([&] { return shown.has_value(); }));
    EXPECT_FALSE(underCutscene);
    EXPECT_EQ(*shown, OpeningBackground(Installer()));
}

// The splash covers the start-up until the world is loaded; a back key there changes nothing.
TEST_F(StartupIntegrationTest, TheBackKeyOnTheSplashLeavesTheStartUpToCloseIt)
{
    scenes.LoadScene(GameSceneName);
    ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("LumvaleApplication") && Top<SplashScreen>(); }, 5));
    PressBack();
    EXPECT_NE(Top<SplashScreen>(), nullptr);
    ASSERT_NE(WaitForTop<CutsceneScreen>(), nullptr);
    EXPECT_FALSE(engine::GameObject::Find("SplashScreen"));
}

// The dialogue box lies over most of the screen's lower part; a tap on it moves on like a tap
// on the picture.
TEST_F(StartupIntegrationTest, TheOpeningMovesOnWithATapOnItsDialogueBox)
{
    LoadGame();
    auto* cutscene = WaitForTop<CutsceneScreen>();
    ASSERT_NE(cutscene, nullptr);
    const auto first = cutscene->StageIndex();
    // The first tap finishes the typing, the next one moves on.
    for (int tap = 0; tap < 3 && cutscene->StageIndex() == first; ++tap) {
        Click("CutsceneScreen/DialogPanel");
        RunFrames(5);
    }
    EXPECT_GT(cutscene->StageIndex(), first);
}

TEST_F(StartupIntegrationTest, AFreshStartReachesTheBoardMergesCompletesAnOrderAndReloadsToTheSameBoard)
{
    auto& game = LoadGame();
    // A new player's opening cutscene plays over the lobby: a tap fast-forwards, Skip ends it, and
    // its end leads on to the board.
    ASSERT_NE(WaitForTop<CutsceneScreen>(), nullptr);
    ASSERT_NE(App().GetMainScreen(), nullptr);
    EXPECT_EQ(App().Navigation().Stack().size(), 3u);
    EXPECT_FALSE(game.StoragePrefs().Data().FirstGameStartup);
    Click("CutsceneScreen/FastForwardButton");
    Click("CutsceneScreen/SkipCutsceneButton");
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    EXPECT_FALSE(engine::GameObject::Find("CutsceneScreen"));
    EXPECT_EQ(App().Navigation().Stack().size(), 2u);
    EXPECT_TRUE(game.StoragePrefs().Data().FirstCutsceneShown);

    const auto merge = FindMerge(game);
    ASSERT_TRUE(merge) << "the starting grid has no pair to merge";
    const auto& board = game.Board().GetBoard();
    const auto into = *board.Item(merge->first)->Config().MergeInto;
    Drag(merge->first, merge->second);
    ASSERT_TRUE(board.Item(merge->second));
    EXPECT_EQ(board.Item(merge->second)->Id(), into);
    EXPECT_FALSE(board.Item(merge->first));

    // Producers keep their own time; a second item of a kind that merges into an ordered item
    // stands in for a production, and a merge by pointer makes what the order asks for.
    const auto& ordered = game.Album().GetCurrentOrders().front()->CurrentTask().RequiredItems().front().Id;
    const auto target
        = board.GetItemPosByPredicate([&](const Item& item) { return item.Config().MergeInto == ordered; });
    ASSERT_TRUE(target) << "nothing on the starting board merges into " << ordered;
    const auto free = board.TryGetFirstEmptySlot();
    ASSERT_TRUE(free);
    CreateItemCommand spawn(
        *free, ItemData(&board.Item(*target)->Config()), std::make_shared<Item::SpawnedFromScreenLoaded>());
    ASSERT_TRUE(game.Board().ExecuteCommand(spawn, true));
    RunFrames(2);
    Drag(*free, *target);
    RunFrames(2);
    ASSERT_TRUE(board.Item(*target));
    EXPECT_EQ(board.Item(*target)->Id(), ordered);
    std::shared_ptr<Order> ready;
    for (const auto& order : game.Album().GetCurrentOrders())
        if (!order->AllTasksCompleted() && order->CurrentTask().IsReady())
            ready = order;
    ASSERT_TRUE(ready);
    const auto taskBefore = ready->CurrentTaskIndex();
    RunFrames(2);
    // The ready order's ribbon in the carousel is pulled down past its target and let go.
    auto* carousel = Top<ScreenHUD>()->carousel;
    ASSERT_NE(carousel, nullptr);
    auto* ribbon = carousel->FindRibbon(*ready);
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(ribbon->CurrentState(), CarouselOrderRibbonPresenter::State::ReadyForCollection);
    const auto top = ScreenCentre(ribbon->GetGameObject());
    Pointer(engine::PointerEvent::Type::Down, top);
    for (int step = 1; step <= 6; ++step)
        Pointer(engine::PointerEvent::Type::Move, { top.x, top.y + 40.0f * static_cast<float>(step) });
    EXPECT_FLOAT_EQ(ribbon->DragElapsedDistance(), -250);
    Pointer(engine::PointerEvent::Type::Up, { top.x, top.y + 240 });
    EXPECT_TRUE(ready->AllTasksCompleted() || ready->CurrentTaskIndex() > taskBefore);
    // The items fly into the ribbon and it goes; the reward shows, then the input returns. The
    // last task of a story order takes the player back to the lobby.
    const engine::Handle<CarouselOrderRibbonPresenter> pulled(ribbon);
    ASSERT_TRUE(RunReal([&] { return !pulled; }));
    ASSERT_TRUE(RunReal([&] { return App().Navigation().InputEnabled(); }));
    if (ready->AllTasksCompleted() && ready->Data().Type == OrderType::Story)
        ASSERT_TRUE(RunReal([&] { return Top<MetagameScreen>() != nullptr; }));
    else
        App().Navigation().OnAndroidBackPressed();

    // Escape goes back to the lobby, which stays: the opening gave its one Play.
    ASSERT_TRUE(ReachLobby());
    RunFrames(60);
    EXPECT_NE(Top<MetagameScreen>(), nullptr);
    const auto saved = game.BoardRecords().BoardRecord();
    auto& reloaded = LoadGame();
    EXPECT_EQ(reloaded.BoardRecords().BoardRecord(), saved);
    ASSERT_TRUE(ReachLobby());
}

TEST_F(StartupIntegrationTest, AReadyRibbonPulledDownFliesItsItemsInAndReleasesTheInput)
{
    auto& game = LoadGame();
    ASSERT_TRUE(ReachLobby());
    Click(*engine::GameObject::Find("PlayButton"));
    ASSERT_TRUE(RunReal([&] { return Top<ScreenHUD>() != nullptr; }));
    RunFrames(30);

    // Every item the first order asks for is put on the board, so its ribbon turns ready.
    std::shared_ptr<Order> order;
    for (const auto& candidate : game.Album().GetCurrentOrderedOrders())
        if (!order && !candidate->AllTasksCompleted())
            order = candidate;
    ASSERT_TRUE(order);
    const auto& board = game.Board().GetBoard();
    for (const auto& required : order->CurrentTask().RequiredItems())
        for (std::int32_t i = 0; i < required.Quantity; ++i) {
            const auto free = board.TryGetFirstEmptySlot();
            ASSERT_TRUE(free);
            CreateItemCommand spawn(*free, ItemData(&game.Catalog().GetItemConfig(required.Id)),
                std::make_shared<Item::SpawnedFromScreenLoaded>());
            ASSERT_TRUE(game.Board().ExecuteCommand(spawn, true));
        }
    RunFrames(30);
    const engine::Handle<CarouselPresenter> carousel(Top<ScreenHUD>()->carousel);
    // One group per character, the story group first, in the order of the album's list.
    std::vector<std::string> keys;
    for (const auto& current : game.Album().GetCurrentOrderedOrders()) {
        const auto key = current->Data().Type == OrderType::Story ? std::string(OrderData::StoryCharacterId)
                                                                  : current->Data().Config->Expert;
        if (!current->AllTasksCompleted() && std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(key);
    }
    std::vector<std::string> shown;
    for (auto* group : engine::GameObject::Find("OrderContainer")->GetComponentsInChildren<CarouselOrderPresenter>())
        shown.push_back(group->CharacterId());
    EXPECT_EQ(shown, keys);
    auto* ribbon = carousel->FindRibbon(*order);
    ASSERT_NE(ribbon, nullptr);
    ASSERT_EQ(ribbon->CurrentState(), CarouselOrderRibbonPresenter::State::ReadyForCollection);
    const auto taskBefore = order->CurrentTaskIndex();
    const auto storyBefore = order->Data().Type == OrderType::Story;

    // Drawn down past the clamp in canvas units (the screen is 0.4 of the canvas) and let go.
    const auto top = ScreenCentre(ribbon->GetGameObject());
    Pointer(engine::PointerEvent::Type::Down, top);
    for (int step = 1; step <= 6; ++step)
        Pointer(engine::PointerEvent::Type::Move, { top.x, top.y + 20.0f * static_cast<float>(step) });
    EXPECT_FLOAT_EQ(ribbon->DragElapsedDistance(), -250);
    Pointer(engine::PointerEvent::Type::Up, { top.x, top.y + 120 });
    EXPECT_TRUE(order->AllTasksCompleted() || order->CurrentTaskIndex() > taskBefore);
    EXPECT_FALSE(App().Navigation().InputEnabled());

    const engine::Handle<CarouselOrderRibbonPresenter> pulled(ribbon);
    ASSERT_TRUE(RunReal([&] { return !pulled; }));
    ASSERT_TRUE(RunReal([&] { return App().Navigation().InputEnabled(); }));
    if (storyBefore && order->AllTasksCompleted())
        EXPECT_TRUE(RunReal([&] { return Top<ScreenHUD>() == nullptr; }));
    else {
        ASSERT_TRUE(carousel);
        EXPECT_TRUE(order->AllTasksCompleted() ? carousel->FindRibbon(*order) == nullptr
                                               : order->CurrentTaskIndex() > taskBefore);
    }
}

} // namespace
