// The game screen with its bars over a full board: a frame of layout and draw list, the energy
// counter's timer text, and a tap that selects an item.
#include "AllocationCount.h"
#include "ComposedGame.h"

#include "board/Board.h"
#include "board/BoardLogic.h"
#include "board/CreateItemCommand.h"
#include "board/Item.h"
#include "board/ItemCatalog.h"
#include "board/ItemData.h"
#include "board/PlayerModel.h"
#include "hud/BoardPresenter.h"
#include "hud/InputController.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/ScreenHUD.h"
#include "hud/SetupCamera.h"
#include "hud/UIResourcePresenterEnergy.h"
#include "hud/UITopBar.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/Input.h"
#include "platform/ui/UISystem.h"
#include "postcards/MetagameScreen.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>

namespace {

using namespace lumvale;

// Size of the simulated screen in pixels. Tap also uses Height to flip the vertical axis.
constexpr int Width = 540, Height = 960;

// The canvas system outlives the scene whose canvases leave it.
struct Screen {
    // Declared before ui, which is constructed with it.
    engine::FixedFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { Width, Height, 160 } };
    engine::Input input;
};

// Drives the composed game together with a real canvas system and input. Screen is a base class
// rather than a member because bases are built before members and destroyed after them, so ui is
// there before game starts and still there when game is torn down.
class GameScreen : Screen {
public:
    GameScreen()
    {
        auto* lobby = WaitFor<MetagameScreen>();
        lobby->OnClickPlay();
        hud_ = WaitFor<ScreenHUD>();
        auto& installer = bench::ComposedGame::App()->Installer();
        const auto* wood = installer.Catalog().FindItemConfig("wood_1");
        // Fills the board by asking for the first empty slot each time, until none is left. The
        // break on a refused command is needed because the slot would stay empty and be offered
        // again forever.
        while (const auto free = installer.Board().GetBoard().TryGetFirstEmptySlot()) {
            CreateItemCommand spawn(*free, ItemData(wood), std::make_shared<Item::SpawnedFromScreenLoaded>());
            if (!installer.Board().ExecuteCommand(spawn, true))
                break;
        }
        Frames(60);
    }

    // One full frame: the game runs first, then the draw list is rebuilt from its new state.
    // Commands are cleared beforehand so that the list holds a single frame. BeginFrame comes
    // last, after any events that Tap pushed have been processed. A current camera must exist by
    // the time the game has run.
    void Frame()
    {
        game.RunFrame();
        list.commands.clear();
        ui.BuildDrawList(list, SetupCamera::Current()->camera);
        input.BeginFrame();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Presses and releases at the centre of a cell's slot position, with a frame after each, so
    // one tap includes the cost of two frames. The camera's y is flipped for the pointer event:
    // 700 becomes 960 - 700 = 260.
    void Tap(Cell cell)
    {
        const auto* board = engine::GameObject::Find("Board")->GetComponent<BoardPresenter>();
        const auto at = SetupCamera::Current()->camera->WorldToScreenPoint(board->GetSlotPosition(cell));
        input.Push({ engine::PointerEvent::Type::Down, 0, at.x, Height - at.y });
        ui.ProcessInput(input);
        Frame();
        input.Push({ engine::PointerEvent::Type::Up, 0, at.x, Height - at.y });
        ui.ProcessInput(input);
        Frame();
    }
    ScreenHUD& Hud() const { return *hud_; }
    static UITopBar& TopBar() { return *engine::GameObject::Find("UITopBar")->GetComponent<UITopBar>(); }

    bench::ComposedGame game;
    engine::DrawList list;

private:
    // Waits with Frame rather than the bare game loop, so the canvases are also laid out and drawn
    // while a screen opens. Throws after 2400 frames without a TScreen on top.
    template <class TScreen> TScreen* WaitFor()
    {
        for (int frame = 0; frame < 2400; ++frame) {
            const auto& stack = bench::ComposedGame::App()->Navigation().Stack();
            if (!stack.empty() && stack.back())
                if (auto* screen = dynamic_cast<TScreen*>(&*stack.back())) {
                    Frames(40);
                    return screen;
                }
            Frame();
        }
        throw std::runtime_error("the screen did not open");
    }

    // Not owned: the navigation stack's screen, set once in the constructor.
    ScreenHUD* hud_ = nullptr;
};

void BM_GameScreenFrame(benchmark::State& state)
{
    GameScreen screen;
    for (auto _ : state) {
        screen.Frame();
        benchmark::DoNotOptimize(screen.list.commands.size());
    }
    // Read after the loop, so it reports the last frame's list.
    state.counters["draw_commands"] = static_cast<double>(screen.list.commands.size());
}
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_EnergyTimerText(benchmark::State& state)
{
    GameScreen screen;
    auto& player = bench::ComposedGame::App()->Installer().Player();
    // One below capacity, so the energy isn't full while its timer text is set.
    player.Energy.SetValue(player.EnergyCapacity() - 1);
    auto& energy = *GameScreen::TopBar().energyResourcePresenter;
    std::int64_t seconds = 0;
    // An untimed first call keeps one-off allocations out of the count taken next.
    energy.SetTimerText(seconds);
    const auto before = benchsupport::Allocations();
    std::int64_t calls = 0;
    for (auto _ : state) {
        // Cycles through 0 to 3599 and wraps to 0, so consecutive timed calls set different times.
        energy.SetTimerText(seconds++ % 3600);
        ++calls;
    }
    state.counters["allocs_per_text"]
        = static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_EnergyTimerText)->Unit(benchmark::kNanosecond);

void BM_TapThatSelects(benchmark::State& state)
{
    GameScreen screen;
    // Two cells taken in turn, so every tap moves the selection.
    const Cell cells[] = { { 1, 4 }, { 5, 4 } };
    int next = 0;
    for (auto _ : state) {
        screen.Tap(cells[next]);
        next = 1 - next;
        state.PauseTiming();
        // next has already been switched, so 1 - next is the cell just tapped: after tapping
        // cells[0], next is 1 and cells[0] is checked. Timing is paused to leave the check out.
        if (screen.Hud().inputController->SelectedCell() != cells[1 - next])
            state.SkipWithError("the tap did not select the cell");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TapThatSelects)->Unit(benchmark::kMicrosecond);

} // namespace
