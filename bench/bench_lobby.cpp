// The idle lobby over the first postcard's scene with its order buttons: one frame of the scene
// loop, and one with the canvas's layout and draw list.
#include "ComposedGame.h"

#include "hud/LumvaleNavigationScreen.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/Input.h"
#include "platform/ui/UISystem.h"
#include "postcards/MetagameOrderButton.h"
#include "postcards/MetagameScreen.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace lumvale;

// Times frames of the idle lobby, with and without building the canvas's draw list. IdleLobby
// composes the game and runs frames until a loaded MetagameScreen is on top of the navigation
// stack, then runs some more, so the opening stays outside the timed loops. Each benchmark builds
// its own IdleLobby, whose constructor throws if the lobby never comes up.
constexpr int Width = 540, Height = 960;

// As the base of IdleLobby this is built before the composed game and destroyed after it. The
// fonts come before ui, which takes them.
struct Screen {
    engine::FixedFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { Width, Height, 160 } };
    engine::Input input;
};

class IdleLobby : Screen {
public:
    IdleLobby()
    {
        // Ends at the first frame that leaves a loaded lobby on top, or gives up after 2400.
        for (int frame = 0; frame < 2400 && !lobby_; ++frame) {
            game.RunFrame();
            const auto& stack = bench::ComposedGame::App()->Navigation().Stack();
            if (!stack.empty() && stack.back())
                if (auto* lobby = dynamic_cast<MetagameScreen*>(&*stack.back()); lobby && lobby->IsLoaded())
                    lobby_ = lobby;
        }
        if (!lobby_)
            throw std::runtime_error("the lobby did not open");
        for (int frame = 0; frame < 120; ++frame)
            game.RunFrame();
    }

    int ShownButtons() const
    {
        int shown = 0;
        for (const auto* button : lobby_->OrderButtons())
            shown += button->GetGameObject().ActiveSelf() ? 1 : 0;
        return shown;
    }
    void DrawFrame()
    {
        // The frame runs first, so the list is built from the state it leaves.
        game.RunFrame();
        list.commands.clear();
        ui.BuildDrawList(list, engine::Camera::Main());
    }

    bench::ComposedGame game;
    engine::DrawList list;

private:
    MetagameScreen* lobby_ = nullptr;
};

void BM_IdleLobbyFrame(benchmark::State& state)
{
    IdleLobby lobby;
    // An error set before the loop makes it run no iterations.
    if (lobby.ShownButtons() == 0)
        state.SkipWithError("the lobby shows no order button");
    for (auto _ : state)
        lobby.game.RunFrame();
    state.counters["order_buttons"] = lobby.ShownButtons();
}
BENCHMARK(BM_IdleLobbyFrame)->Unit(benchmark::kMicrosecond);

void BM_IdleLobbyFrameWithDrawList(benchmark::State& state)
{
    IdleLobby lobby;
    for (auto _ : state) {
        lobby.DrawFrame();
        benchmark::DoNotOptimize(lobby.list.commands.size());
    }
    state.counters["draw_commands"] = static_cast<double>(lobby.list.commands.size());
}
BENCHMARK(BM_IdleLobbyFrameWithDrawList)->Unit(benchmark::kMicrosecond);

} // namespace
