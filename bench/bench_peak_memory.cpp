// The memory the game holds at its peak: the composed game with the built-in sprite atlas read,
// walked through every screen a player opens, each by its own button (the lobby, an order, the
// album, the game screen, and from its bars the level, the settings, the shop at its coins and at
// its offers, and the inventory). Reports the process's peak resident
// set (VmHWM). Target: 64 MB.
#include "ComposedGame.h"

#include "board/PlayerModel.h"
#include "board/PlayerSave.h"
#include "hud/InventoryButton.h"
#include "hud/OrderPopup.h"
#include "hud/ScreenHUD.h"
#include "hud/UIBottomBar.h"
#include "hud/UIResourcePresenter.h"
#include "hud/UIResourcePresenterReputation.h"
#include "hud/UITopBar.h"
#include "platform/render/Input.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/RectTransform.h"
#include "postcards/AlbumScreen.h"
#include "postcards/MetagameOrderButton.h"
#include "postcards/MetagameScreen.h"
#include "screenkit/OrvaniButton.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace lumvale;

namespace {

// Kilobytes of the process's peak resident set, or 0 when the kernel does not say.
double PeakResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6));
    return 0;
}

class ScreenWalk {
public:
    ScreenWalk()
    {
        auto& player = game.App()->Installer().Player();
        for (const auto feature : { GatedFeature::Shop, GatedFeature::Inventory, GatedFeature::AlbumButton })
            player.UnlockGatedFeature(std::string(feature));
    }

    template <class TScreen> TScreen* Top() const
    {
        const auto& stack = bench::ComposedGame::App()->Navigation().Stack();
        return stack.empty() || !stack.back() ? nullptr : dynamic_cast<TScreen*>(&*stack.back());
    }

    // Taps the middle of an element, as the pointer of a person would.
    void Tap(const engine::GameObject& object)
    {
        game.ui.Layout();
        engine::Vector3 corners[4];
        static_cast<const engine::RectTransform&>(object.GetTransform()).GetWorldCorners(corners);
        const float x = (corners[0].x + corners[2].x) / 2;
        const float y = static_cast<float>(game.ui.Screen().height) - (corners[0].y + corners[2].y) / 2;
        for (const auto type : { engine::PointerEvent::Type::Down, engine::PointerEvent::Type::Up }) {
            input.BeginFrame();
            input.Push({ type, 0, x, y });
            game.ui.ProcessInput(input);
            game.RunFrame();
        }
    }

    // The device's back key, read by the screens during the next frame.
    void Back()
    {
        input.PressBack();
        game.RunFrame();
        input.BeginFrame();
        game.RunFrame();
    }

    // Runs frames until the screen is on top and its opening is over.
    template <class TScreen> bool Opened()
    {
        for (int frame = 0; frame < 600 && !(Top<TScreen>() && game.App()->Navigation().InputEnabled()); ++frame)
            game.RunFrame();
        for (int frame = 0; frame < 60; ++frame)
            game.RunFrame();
        return Top<TScreen>() != nullptr;
    }

    bench::ComposedGame game;
    engine::Input input;
};

void BM_PeakMemoryWithEveryScreenOpened(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::SpriteAtlas::BuiltIn().Picture());
        ScreenWalk walk;
        std::vector<std::string> missed;
        const auto open = [&](const char* name, bool opened) {
            if (!opened)
                missed.push_back(name);
            return opened;
        };
        if (!open("lobby", walk.Opened<MetagameScreen>()))
            break;
        for (auto* button : engine::GameObject::Find("OrderButtons")->GetComponentsInChildren<MetagameOrderButton>()) {
            // The button follows its place in the world, so it is clicked rather than tapped.
            if (button->Order) {
                button->OnClick();
                break;
            }
        }
        if (open("order", walk.Opened<OrderPopup>()))
            walk.Back();
        walk.Opened<MetagameScreen>();
        if (auto* lobby = walk.Top<MetagameScreen>(); lobby && lobby->albumButton) {
            walk.Tap(*lobby->albumButton);
            if (open("album", walk.Opened<AlbumScreen>()))
                walk.Back();
        }
        walk.Opened<MetagameScreen>();
        walk.Tap(*walk.Top<MetagameScreen>()->playButton);
        auto* board = walk.Top<ScreenHUD>();
        if (!open("game screen", walk.Opened<ScreenHUD>() && (board = walk.Top<ScreenHUD>())))
            break;
        auto* topBar = engine::GameObject::Find("UITopBar")->GetComponent<UITopBar>();
        const std::vector<std::pair<const char*, engine::GameObject*>> buttons {
            { "level", &topBar->reputationResourcePresenter->GetGameObject() },
            { "settings", &topBar->settingsButton->GetGameObject() },
            { "shop coins", &topBar->coinsResourcePresenter->GetGameObject() },
            { "shop offers", &board->bottomBar->shopButton->GetGameObject() },
            { "inventory", &board->inventoryButton->GetGameObject() },
        };
        for (const auto& [name, button] : buttons) {
            walk.Tap(*button);
            for (int frame = 0; frame < 120; ++frame)
                walk.game.RunFrame();
            open(name, !walk.Top<ScreenHUD>());
            walk.Back();
            walk.Opened<ScreenHUD>();
        }
        if (!missed.empty()) {
            std::string names;
            for (const auto& name : missed)
                names += (names.empty() ? "" : ", ") + name;
            state.SkipWithError(("did not open: " + names).c_str());
        }
    }
    state.counters["peak_rss_mb"] = PeakResidentKilobytes() / 1024;
}
BENCHMARK(BM_PeakMemoryWithEveryScreenOpened)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
