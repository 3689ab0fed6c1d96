// The album over the built-in world: the slowest frame while its pages are built (push to the
// end of Populate, each frame's layout and draw list), and one pass of following the scroll.
#include "ComposedGame.h"

#include "board/PlayerModel.h"
#include "board/PlayerSave.h"
#include "hud/LumvaleNavigationScreen.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontMetrics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UISystem.h"
#include "postcards/AlbumScreen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

namespace {

using namespace lumvale;

constexpr int Width = 540, Height = 960;

// The canvas system outlives the scene whose canvases leave it.
struct Screen {
    engine::FixedFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { Width, Height, 160 } };
};

// Screen is a base and not a member so that its canvas system is constructed before the game and
// destroyed after it.
class Album : Screen {
public:
    Album()
    {
        auto& installer = bench::ComposedGame::App()->Installer();
        // Unlocks the album feature on the player, then gives the interface 60 frames, one second
        // on the manual clock, to take it in before timing starts.
        installer.Player().UnlockGatedFeature(std::string(GatedFeature::AlbumButton));
        Frames(60);
    }

    void Frame()
    {
        game.RunFrame();
        // One list serves all frames, so the last frame's commands are dropped before new ones are
        // built.
        list.commands.clear();
        ui.BuildDrawList(list);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Pushes the album and builds it; the slowest frame's seconds.
    double OpenAndBuild()
    {
        using Steady = std::chrono::steady_clock;
        auto& navigation = bench::ComposedGame::App()->Navigation();
        double slowest = 0;
        auto start = Steady::now();
        // The push and the first frame are timed as one, so work done inside Push counts towards
        // that frame.
        album = navigation.Push<AlbumScreen>(true);
        Frame();
        slowest = std::chrono::duration<double>(Steady::now() - start).count();
        if (!album)
            throw std::runtime_error("the album did not open");
        // The limit of 2000 frames, about 33 seconds of game time, turns a build that never ends
        // into an error.
        for (int frame = 0; frame < 2000 && album->IsPopulating(); ++frame) {
            start = Steady::now();
            Frame();
            slowest = std::max(slowest, std::chrono::duration<double>(Steady::now() - start).count());
        }
        if (album->IsPopulating())
            throw std::runtime_error("the album's pages were never built");
        // With fewer than two categories the scroll benchmark would have nothing to switch
        // between.
        if (album->SideTabs().size() < 2)
            throw std::runtime_error("the album built no sticker categories");
        return slowest;
    }
    void Close()
    {
        // The pointer is not owned; it is cleared once the album has been popped and half a second
        // of frames has run.
        bench::ComposedGame::App()->Navigation().PopToRoot(false);
        Frames(30);
        album = nullptr;
    }

    bench::ComposedGame game;
    engine::DrawList list;
    AlbumScreen* album = nullptr;
};

void BM_AlbumSlowestFrameWhilePopulating(benchmark::State& state)
{
    Album world;
    double slowest = 0;
    for (auto _ : state) {
        const double frame = world.OpenAndBuild();
        slowest = std::max(slowest, frame);
        // Manual time makes the reported figure the slowest frame of each opening, not the whole
        // opening; frames of 4, 9 and 6 ms report 9. The pause below keeps closing out of the CPU
        // time as well.
        state.SetIterationTime(frame);
        state.PauseTiming();
        world.Close();
        state.ResumeTiming();
    }
    // The worst frame over all iterations, where the reported time is their mean.
    state.counters["slowest_frame_ms"] = slowest * 1000;
}
BENCHMARK(BM_AlbumSlowestFrameWhilePopulating)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AlbumFollowScroll(benchmark::State& state)
{
    Album world;
    world.OpenAndBuild();
    auto& content = *world.album->scrollRect->content;
    // Bounds the scroll offset: with a height of 300, y runs 97, 194, 291 and then back to 0.
    const float bottom = content.GetRect().height;
    float y = 0;
    for (auto _ : state) {
        // A different place each pass, so the category the pass picks keeps changing.
        y = y + 97 > bottom ? 0 : y + 97;
        content.SetAnchoredPosition({ content.AnchoredPosition().x, y });
        world.album->FollowScroll();
        benchmark::DoNotOptimize(world.album->CurrentCategory());
    }
}
BENCHMARK(BM_AlbumFollowScroll)->Unit(benchmark::kMicrosecond);

} // namespace
