// From an empty data folder to the main screen, then played by pointer events as a person would:
// Play, a merge dragged on the board, an order completed; the same board after a scene reload.
#include "ComposedGameFixture.h"

#include "board/CreateItemCommand.h"
#include "board/Item.h"
#include "board/ItemConfig.h"
#include "board/ItemData.h"
#include "game/LumvaleApplication.h"
#include "hud/BoardPresenter.h"
#include "hud/BoardSlot.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/MainScreen.h"
#include "hud/MetagameScreen.h"
#include "hud/ScreenHUD.h"
#include "hud/SetupCamera.h"
#include "platform/render/Camera.h"
#include "platform/render/Input.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TtfFonts.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "progression/Order.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/OrvaniButton.h"

#include <cstdlib>
#include <optional>
#include <set>

namespace {

using namespace gametest;

constexpr int Width = 432, Height = 768;

// The canvas system outlives the scene, whose canvases leave it as the scene goes.
struct HeadlessScreen {
    engine::TtfFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { Width, Height, 160 } };
    engine::Input input;
};

class StartupIntegrationTest : protected HeadlessScreen, public ComposedGameFixture {
protected:
    static LumvaleApplication& App()
    {
        return *engine::GameObject::Find("LumvaleApplication")->GetComponent<LumvaleApplication>();
    }

    template <class TScreen> static TScreen* Top()
    {
        const auto& stack = App().Navigation().Stack();
        return stack.empty() || !stack.back() ? nullptr : dynamic_cast<TScreen*>(&*stack.back());
    }

    // The centre of an object on the screen, in pixels with y down as the backends give them.
    engine::Vector2 ScreenCentre(const engine::GameObject& object)
    {
        ui.Layout();
        engine::Vector3 corners[4];
        static_cast<const engine::RectTransform&>(object.GetTransform()).GetWorldCorners(corners);
        return { (corners[0].x + corners[2].x) / 2, Height - (corners[0].y + corners[2].y) / 2 };
    }

    // A cell's centre on the screen, through the board camera.
    engine::Vector2 CellCentre(Cell cell)
    {
        const auto* board = engine::GameObject::Find("Board")->GetComponent<BoardPresenter>();
        const auto screen = SetupCamera::Current()->camera->WorldToScreenPoint(board->GetSlotPosition(cell));
        return { screen.x, Height - screen.y };
    }

    // As the desktop host does: into the engine's input, then through the canvas.
    void Pointer(engine::PointerEvent::Type type, engine::Vector2 at)
    {
        input.BeginFrame();
        input.Push({ type, 0, at.x, at.y });
        ui.ProcessInput(input);
        RunFrames(1);
    }
    void Click(const engine::GameObject& object)
    {
        const auto at = ScreenCentre(object);
        Pointer(engine::PointerEvent::Type::Down, at);
        Pointer(engine::PointerEvent::Type::Up, at);
    }
    void Drag(Cell from, Cell to)
    {
        const auto start = CellCentre(from);
        const auto end = CellCentre(to);
        Pointer(engine::PointerEvent::Type::Down, start);
        Pointer(engine::PointerEvent::Type::Move, { (start.x + end.x) / 2, (start.y + end.y) / 2 });
        Pointer(engine::PointerEvent::Type::Move, end);
        Pointer(engine::PointerEvent::Type::Up, end);
    }

    // Two movable items of one id that merge, the pair whose result an order asks for first.
    std::optional<std::pair<Cell, Cell>> FindMerge(GameInstaller& game)
    {
        std::set<std::string> wanted;
        for (const auto& order : game.Album().GetCurrentOrders())
            if (!order->AllTasksCompleted())
                for (const auto& required : order->CurrentTask().RequiredItems())
                    wanted.insert(required.Id);
        std::optional<std::pair<Cell, Cell>> any;
        const auto& board = game.Board().GetBoard();
        for (std::int32_t a = 0; a < 63; ++a) {
            const Cell first { a % 7, a / 7 };
            const auto& item = board.Item(first);
            if (!item || board.IsLocked(first) || !item->Config().MergeInto)
                continue;
            for (std::int32_t b = a + 1; b < 63; ++b) {
                const Cell second { b % 7, b / 7 };
                const auto& other = board.Item(second);
                if (!other || board.IsLocked(second) || other->Id() != item->Id())
                    continue;
                if (wanted.contains(*item->Config().MergeInto))
                    return std::pair { first, second };
                if (!any)
                    any = std::pair { first, second };
            }
        }
        return any;
    }

    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::EnsureSdlVideo();
    }
};

TEST_F(StartupIntegrationTest, AFreshStartReachesTheBoardMergesCompletesAnOrderAndReloadsToTheSameBoard)
{
    auto& game = LoadGame();
    ASSERT_TRUE(ReachLobby());
    ASSERT_NE(App().GetMainScreen(), nullptr);
    EXPECT_EQ(App().Navigation().Stack().size(), 2u);
    EXPECT_FALSE(game.StoragePrefs().Data().FirstGameStartup);

    Click(*engine::GameObject::Find("PlayButton"));
    ASSERT_TRUE(RunReal([&] { return Top<ScreenHUD>() != nullptr; }));
    RunFrames(30);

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
    // The ready order's row is the one whose Complete can be pressed.
    OrvaniButton* complete = nullptr;
    for (int index = 0; index < 8 && !complete; ++index)
        if (auto* row = engine::GameObject::Find("Order " + std::to_string(index)))
            if (auto* button = row->GetComponentInChildren<OrvaniButton>(); button && button->IsInteractable())
                complete = button;
    ASSERT_NE(complete, nullptr);
    Click(complete->GetGameObject());
    RunFrames(5);
    EXPECT_TRUE(ready->AllTasksCompleted() || ready->CurrentTaskIndex() > taskBefore);

    // Escape goes back to the lobby.
    App().Navigation().OnAndroidBackPressed();
    ASSERT_TRUE(ReachLobby());

    RunFrames(10);
    const auto saved = game.BoardRecords().BoardRecord();
    auto& reloaded = LoadGame();
    EXPECT_EQ(reloaded.BoardRecords().BoardRecord(), saved);
    ASSERT_TRUE(ReachLobby());
}

} // namespace
