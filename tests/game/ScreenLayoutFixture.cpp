/*
 * Drives the composed game by touches and key presses on a canvas system of the tested device's
 * size, and checks what the screen then shows. Taps are worked out from the laid-out objects or
 * the board's camera, turned from y up to y down, and sent through the same input processing that
 * the interface uses, with frames run so the game can react. Inspect gathers the layout problems
 * into one expectation and passes on to Picture, which draws the canvases offscreen and compares
 * the result with the golden file. Apart from SetUp, the helpers need a game that is already
 * loaded.
 */
#include "ScreenLayoutFixture.h"

#include "LayoutInspection.h"
#include "PlayedGameFixture.h"

#include "board/BoardLogic.h"
#include "board/CreateItemCommand.h"
#include "board/Item.h"
#include "board/ItemConfig.h"
#include "board/ItemData.h"
#include "board/PlayerModel.h"
#include "board/ResourceController.h"
#include "hud/BoardPresenter.h"
#include "hud/SetupCamera.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/SystemLayer.h"
#include "screenkit/UIScreenWithoutIntent.h"
#include "support/golden/GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <numeric>

namespace gametest {

namespace {

engine::ScreenMetrics MetricsOf(const LayoutDevice& device)
{
    engine::ScreenMetrics metrics { device.width, device.height, 320 };
    // A device without insets keeps what ScreenMetrics starts with, and a single inset above zero
    // is enough to set both.
    if (device.topInset > 0 || device.bottomInset > 0)
        metrics.SetInsets(device.topInset, device.bottomInset);
    return metrics;
}

} // namespace

DeviceScreen::DeviceScreen(const LayoutDevice& device)
    : ui(fonts, MetricsOf(device))
{ }

// DeviceScreen is the first base, so the canvas system is built before the game and destroyed
// after it. GetParam is static, which allows reading it here before the parameter base has been
// constructed.
ScreenLayoutFixture::ScreenLayoutFixture(testsupport::LoopbackGameServer::Options serverOptions)
    : DeviceScreen(GetParam())
    , ComposedGameFixture(std::move(serverOptions))
{ }

void ScreenLayoutFixture::SetUp()
{
    // The final 0 keeps a driver already chosen in the environment. This has to precede the video
    // start, which is when SDL reads the variable.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::EnsureSdlVideo();
}

void ScreenLayoutFixture::FillBalances()
{
    // Adds what is missing up to the cap instead of setting it: a balance of 100 receives
    // 2147483547 and lands on 2147483647 without overflowing.
    for (const auto type : { ResourceType::Coins, ResourceType::Gems, ResourceType::Energy })
        Installer().Resources().AddResource(
            type, std::numeric_limits<std::int32_t>::max() - Installer().Player().GetResourceValue(type), false);
}

// Ranks an object by the index of its screen in the navigation stack, so a button on the second
// screen gets 1. The walk goes up through the parents, passes over screens that are not on the
// stack, and gives -1 when none is found.
int ScreenLayoutFixture::ScreenLevel(const engine::GameObject& object)
{
    // The system's windows stand above every screen, as modal as the top one.
    if (auto* canvas = object.GetComponentInParent<engine::Canvas>();
        canvas && canvas->SortingCanvas()->SortingLayerName() == SystemSortingLayer)
        return std::numeric_limits<int>::max();
    // So does the navigation's blocker, while a screen plays without input.
    if (const auto& blocker = App().Navigation().UIBlocker;
        blocker && object.GetTransform().IsChildOf(blocker->GetTransform()))
        return std::numeric_limits<int>::max();
    const auto& stack = App().Navigation().Stack();
    for (const engine::Transform* up = &object.GetTransform(); up; up = up->Parent())
        if (auto* screen = up->GetGameObject().GetComponent<UIScreenWithoutIntent>())
            for (std::size_t i = 0; i < stack.size(); ++i)
                if (stack[i] && &*stack[i] == screen)
                    return static_cast<int>(i);
    return -1;
}

void ScreenLayoutFixture::TapAt(engine::Vector2 at)
{
    // Press and release each get an input frame and a game frame of their own, so the game can
    // react to the press before the finger lifts.
    for (const auto type : { engine::PointerEvent::Type::Down, engine::PointerEvent::Type::Up }) {
        input.BeginFrame();
        input.Push({ type, 0, at.x, at.y });
        ui.ProcessInput(input);
        RunFrames(1);
    }
}

void ScreenLayoutFixture::Tap(const engine::GameObject& object)
{
    // Brings the corners up to date with changes made since the last layout; without it the tap
    // could land where the object used to be.
    ui.Layout();
    engine::Vector3 corners[4];
    static_cast<const engine::RectTransform&>(object.GetTransform()).GetWorldCorners(corners);
    // Two opposite corners average to the centre. On a screen 1920 high, a centre at y 1800 is
    // tapped at 120 from the top.
    TapAt({ (corners[0].x + corners[2].x) / 2,
        static_cast<float>(ui.Screen().height) - (corners[0].y + corners[2].y) / 2 });
}

void ScreenLayoutFixture::Tap(const std::string& path)
{
    auto* object = PlayedGameFixture::FindPath(path);
    // A failed ASSERT leaves only this helper. The calling test goes on, and its next check on the
    // opened screen reports the missing tap.
    ASSERT_NE(object, nullptr) << path;
    Tap(*object);
}

void ScreenLayoutFixture::TapCell(Cell cell)
{
    const auto* board = engine::GameObject::Find("Board")->GetComponent<BoardPresenter>();
    const auto at = SetupCamera::Current()->camera->WorldToScreenPoint(board->GetSlotPosition(cell));
    TapAt({ at.x, static_cast<float>(ui.Screen().height) - at.y });
    // What the tap started (a selection, a push) takes its first frames.
    RunFrames(5);
}

Cell ScreenLayoutFixture::Spawn(const std::string& id)
{
    // The board must have a free cell when this is called, since the cell found is dereferenced
    // after an expectation that does not stop the test.
    auto& game = Installer();
    const auto free = game.Board().GetClosestFreeCell({ 3, 4 });
    EXPECT_TRUE(free);
    CreateItemCommand spawn(
        *free, ItemData(game.Catalog().FindItemConfig(id)), std::make_shared<Item::SpawnedFromScreenLoaded>());
    EXPECT_TRUE(game.Board().ExecuteCommand(spawn, true));
    return *free;
}

void ScreenLayoutFixture::PressBack()
{
    input.PressBack();
    RunFrames(1);
    input.BeginFrame();
    RunFrames(1);
}

ScreenHUD* ScreenLayoutFixture::PlayFromTheLobby()
{
    // Null means either that the lobby is not the top screen or that the game screen did not open
    // in time, so callers have to check the result.
    auto* lobby = Top<MetagameScreen>();
    if (!lobby)
        return nullptr;
    Tap(*lobby->playButton);
    return Opened<ScreenHUD>();
}

void ScreenLayoutFixture::Inspect(const std::string& screen, bool aboveTheWorld, NamesShown names)
{
    LayoutInspection inspection { ui, &ScreenLevel };
    inspection.namesAreFaults = names == NamesShown::Faulty;
    auto problems = inspection.Problems();
    // The world check covers only the canvas of the top screen and is skipped while the stack is
    // empty.
    if (aboveTheWorld && !App().Navigation().Stack().empty()) {
        auto& top = App().Navigation().Stack().back()->GetGameObject();
        if (auto* canvas = top.GetComponentInParent<engine::Canvas>())
            for (auto& below : inspection.DrawnBelowTheWorld(*canvas))
                problems.push_back(std::move(below));
    }
    // An expectation and not an assertion, so that the picture is still written for a screen with
    // problems.
    EXPECT_TRUE(problems.empty()) << screen << ":\n  "
                                  << std::accumulate(problems.begin(), problems.end(), std::string {},
                                         [](std::string all, const std::string& one) {
                                             return all.empty() ? one : all + "\n  " + one;
                                         });
    Picture(screen);
}

void ScreenLayoutFixture::Picture(const std::string& screen)
{
    // The lobby on the small phone becomes lobby_540x960.png, which keeps the devices' pictures
    // apart in one folder.
    const std::string name = screen + "_" + GetParam().name + ".png";
    engine::DrawList list;
    ui.BuildDrawList(list, engine::Camera::Main());
    engine::OffscreenRenderer renderer { ui.Screen().width, ui.Screen().height, fonts };
    renderer.Render(list);
    // Written to the build tree before the comparison, so the picture is there to look at when it
    // differs from the golden one.
    const auto written = std::filesystem::path(LUMVALE_BINARY_DIR) / "screen-layout" / name;
    std::filesystem::create_directories(written.parent_path());
    ASSERT_TRUE(renderer.SavePng(written));
    const auto golden = std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/game/golden/screens" / name;
    // Setting the variable to any value, even an empty one, replaces the golden picture and skips
    // the comparison, so such a run proves nothing about the pictures.
    if (std::getenv("LUMVALE_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(golden.parent_path());
        std::filesystem::copy_file(written, golden, std::filesystem::copy_options::overwrite_existing);
        return;
    }
    testsupport::ExpectPictureMatchesGolden(written, golden);
}

} // namespace gametest
