#include "hud/GameCanvas.h"
#include "hud/LumvaleNavigationScreen.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/UIScreen.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

// Pushing and popping screens on the game's navigation host, and frames of a stack of them.
// Targets: a push of a 50-element screen until it has loaded 2 ms, its pop 1 ms, a frame with
// five stacked screens 0.3 ms.

namespace {

using namespace engine;

class FiftyElementScreen : public lumvale::UIScreen<lumvale::EmptyIntent> { };

// 50 elements: a background, then rows of an icon, a label and a badge.
GameObject& BuildFifty(Transform& parent)
{
    auto& root = lumvale::CreateScreenObject("Fifty", parent);
    root.AddComponent<FiftyElementScreen>();
    auto& background = GameObject::Create("Background", &root.GetTransform());
    background.AddComponent<RectTransform>().Stretch();
    background.AddComponent<Image>().color = Color::FromBytes(40, 60, 90);
    for (int i = 1; i < 50; ++i) {
        auto& element = GameObject::Create("Element" + std::to_string(i), &root.GetTransform());
        auto& rect = element.AddComponent<RectTransform>();
        rect.SetAnchoredPosition({ static_cast<float>((i % 3) * 300 - 300), static_cast<float>(800 - (i / 3) * 100) });
        rect.SetSizeDelta({ 280, 90 });
        if (i % 3 == 1) {
            element.AddComponent<Label>().SetText("Row " + std::to_string(i / 3));
        } else {
            element.AddComponent<Image>().color = Color::FromBytes(200, 160, 60);
        }
    }
    return root;
}

struct Stack {
    ManualClock clock;
    FrameLoop loop { clock };
    FrameLoop::ScopedCurrent current { loop };
    SceneManager scenes { loop };
    FixedFontProvider fonts;
    UISystem ui { fonts, ScreenMetrics { 1080, 1920, 160 } };
    Input input;
    DrawList list;
    lumvale::LumvaleNavigationScreen* navigation = nullptr;

    Stack()
    {
        navigation = &lumvale::BuildGameCanvas({ lumvale::ScreenTemplate::Of<FiftyElementScreen>(
            "Fifty", [](Transform& parent) -> GameObject& { return BuildFifty(parent); }) });
        loop.SetRender([this] { ui.BuildDrawList(list); });
        loop.RunFrames(1, 1.0 / 60);
    }
};

void BM_PushFiftyElementScreen(benchmark::State& state)
{
    Stack stack;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stack.navigation->Push<FiftyElementScreen>(true));
        state.PauseTiming();
        auto pop = stack.navigation->Pop(false);
        stack.loop.RunFrames(1, 1.0 / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PushFiftyElementScreen)->Unit(benchmark::kMicrosecond);

// The pop and the end of the frame that destroys the screen.
void BM_PopFiftyElementScreen(benchmark::State& state)
{
    Stack stack;
    stack.loop.SetRender({});
    for (auto _ : state) {
        state.PauseTiming();
        stack.navigation->Push<FiftyElementScreen>(false);
        state.ResumeTiming();
        auto pop = stack.navigation->Pop(false);
        stack.loop.RunFrames(1, 1.0 / 60);
    }
}
BENCHMARK(BM_PopFiftyElementScreen)->Unit(benchmark::kMicrosecond);

// Ticks, layout and the draw list of a frame with five screens on the stack, the four covered
// ones hidden as the game's host hides them.
void BM_FrameWithFiveStackedScreens(benchmark::State& state)
{
    Stack stack;
    for (int i = 0; i < 5; ++i)
        stack.navigation->Push<FiftyElementScreen>(false);
    stack.loop.RunFrames(30, 1.0 / 60);
    for (auto _ : state)
        stack.loop.RunFrames(1, 1.0 / 60);
}
BENCHMARK(BM_FrameWithFiveStackedScreens)->Unit(benchmark::kMicrosecond);

// A frame of the top screen over this many covered ones; the difference between the two runs,
// divided by the covered count, is what one covered screen costs a frame. Target: 0.1 us.
void BM_FrameOverCoveredScreens(benchmark::State& state)
{
    Stack stack;
    for (std::int64_t i = 0; i <= state.range(0); ++i)
        stack.navigation->Push<FiftyElementScreen>(false);
    stack.loop.RunFrames(30, 1.0 / 60);
    for (auto _ : state)
        stack.loop.RunFrames(1, 1.0 / 60);
}
BENCHMARK(BM_FrameOverCoveredScreens)->ArgName("covered")->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace
