/*
 * Turns scene objects and board cells into screen points and plays gestures at them. Taps, clicks
 * and drags all end in Pointer, which feeds one event to the shared input and canvas and then runs
 * a frame, so the game advances during a gesture. Path lookups pick what a click aims at, and the
 * longer helpers chain clicks with waits for the next screen. FindMerge only reads the board and
 * the orders.
 */
#include "PlayedGameFixture.h"

#include "board/Item.h"
#include "board/ItemConfig.h"
#include "hud/BoardPresenter.h"
#include "hud/ScreenHUD.h"
#include "hud/SetupCamera.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/RectTransform.h"
#include "postcards/MetagameCompleteScreen.h"
#include "postcards/MetagameScreen.h"
#include "progression/Order.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"

#include <cstdlib>
#include <set>

namespace gametest {

void PlayedGameFixture::SetUp()
{
    // The last argument 0 keeps a driver already set in the environment. This must come before the
    // video start, which reads the variable.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::EnsureSdlVideo();
}

engine::Vector2 PlayedGameFixture::ScreenCentre(const engine::GameObject& object)
{
    // Lays the canvas out first, so the corners reflect changes made since the last frame.
    ui.Layout();
    engine::Vector3 corners[4];
    static_cast<const engine::RectTransform&>(object.GetTransform()).GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal, so their mean is the centre. Height minus y turns y-up into
    // y-down: corner heights 100 and 140 give 768 - 120 = 648.
    return { (corners[0].x + corners[2].x) / 2, Height - (corners[0].y + corners[2].y) / 2 };
}

// Needs the board's scene loaded, since both the Board object and the current camera are used
// unchecked.
engine::Vector2 PlayedGameFixture::CellCentre(Cell cell)
{
    const auto* board = engine::GameObject::Find("Board")->GetComponent<BoardPresenter>();
    const auto screen = SetupCamera::Current()->camera->WorldToScreenPoint(board->GetSlotPosition(cell));
    return { screen.x, Height - screen.y };
}

void PlayedGameFixture::Pointer(engine::PointerEvent::Type type, engine::Vector2 at)
{
    input.BeginFrame();
    input.Push({ type, 0, at.x, at.y });
    ui.ProcessInput(input);
    RunFrames(1);
}

void PlayedGameFixture::Tap(engine::Vector2 at)
{
    Pointer(engine::PointerEvent::Type::Down, at);
    Pointer(engine::PointerEvent::Type::Up, at);
    // What the tap started (a selection, a screen push) takes its first frames.
    RunFrames(2);
}

void PlayedGameFixture::Click(const engine::GameObject& object)
{
    Tap(ScreenCentre(object));
}

void PlayedGameFixture::Click(const std::string& path)
{
    auto* object = FindPath(path);
    // A failed ASSERT returns from this helper only; the calling test carries on without the
    // click.
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(object->ActiveInHierarchy()) << path;
    Click(*object);
}

void PlayedGameFixture::Drag(Cell from, Cell to)
{
    const auto start = CellCentre(from);
    const auto end = CellCentre(to);
    Pointer(engine::PointerEvent::Type::Down, start);
    // The halfway move makes the drag pass between the cells instead of jumping: x from 100 to 160
    // stops at 130.
    Pointer(engine::PointerEvent::Type::Move, { (start.x + end.x) / 2, (start.y + end.y) / 2 });
    Pointer(engine::PointerEvent::Type::Move, end);
    Pointer(engine::PointerEvent::Type::Up, end);
}

void PlayedGameFixture::PressBack()
{
    input.PressBack();
    RunFrames(1);
    input.BeginFrame();
    RunFrames(5);
}

namespace {

// Depth first: a child's whole subtree is searched before its next sibling, so a deep match under
// the first child wins over a direct second child.
engine::GameObject* Below(engine::GameObject& parent, const std::string& name)
{
    for (std::size_t i = 0; i < parent.GetTransform().ChildCount(); ++i) {
        auto& child = parent.GetTransform().GetChild(i).GetGameObject();
        if (child.Name() == name)
            return &child;
        if (auto* found = Below(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

engine::GameObject* PlayedGameFixture::FindPath(const std::string& path)
{
    // Only the first slash splits, so "A/B/C" looks below A for an object named "B/C". Without a
    // slash the whole path is the name.
    const auto slash = path.find('/');
    auto* object = engine::GameObject::Find(path.substr(0, slash));
    if (!object || slash == std::string::npos)
        return object;
    return Below(*object, path.substr(slash + 1));
}

bool PlayedGameFixture::Shown(const std::string& path)
{
    const auto* object = FindPath(path);
    return object && object->ActiveInHierarchy();
}

GameInstaller& PlayedGameFixture::OpenGameScreen()
{
    auto& game = LoadGame();
    // EXPECT, as ASSERT cannot be used in a function that returns a value; after a failure the
    // steps still run.
    EXPECT_NE(ReachLobby(), nullptr);
    Click("MetagameScreen/PlayButton");
    EXPECT_NE(WaitForTop<ScreenHUD>(), nullptr);
    return game;
}

void PlayedGameFixture::PassCurrentPostcardOnTheBoard()
{
    auto& album = Installer().Album();
    album.CompleteOrdersImmediately(false, album.CurrentPostcard()->StoryOrders());
    album.Save();
    Click("MetagameScreen/PlayButton");
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    PressBack();
    ASSERT_TRUE(RunUntil([] { return Top<MetagameCompleteScreen>() != nullptr; }, 5));
    // The lobby can be on top before it takes input, so both are awaited.
    ASSERT_TRUE(RunUntil([] { return Top<MetagameScreen>() != nullptr && App().Navigation().InputEnabled(); }, 30));
}

std::optional<std::pair<Cell, Cell>> PlayedGameFixture::FindMerge(GameInstaller& game)
{
    std::set<std::string> wanted;
    for (const auto& order : game.Album().GetCurrentOrders())
        if (!order->AllTasksCompleted())
            for (const auto& required : order->CurrentTask().RequiredItems())
                wanted.insert(required.Id);
    std::optional<std::pair<Cell, Cell>> any;
    const auto& board = game.Board().GetBoard();
    // Walks 7 columns by 9 rows, row by row: index 17 is column 3, row 2.
    for (std::int32_t a = 0; a < 63; ++a) {
        const Cell first { a % 7, a / 7 };
        const auto& item = board.Item(first);
        // Items without a merge result are skipped here, which the dereference of MergeInto below
        // relies on.
        if (!item || board.IsLocked(first) || !item->Config().MergeInto)
            continue;
        // Starting after a gives each pair once and never pairs an item with itself.
        for (std::int32_t b = a + 1; b < 63; ++b) {
            const Cell second { b % 7, b / 7 };
            const auto& other = board.Item(second);
            if (!other || board.IsLocked(second) || other->Id() != item->Id())
                continue;
            if (wanted.contains(*item->Config().MergeInto))
                return std::pair { first, second };
            // Keeps the first pair found as the fallback while the scan goes on for a wanted one;
            // with no pair at all the result is empty.
            if (!any)
                any = std::pair { first, second };
        }
    }
    return any;
}

} // namespace gametest
