// A tutorial step's target lookup on a main canvas of 2,000 elements: the id index answers
// without walking the canvas. The targets are spread through the tree, a few per id.
#include "hud/MainCanvas.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialObject.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/FontMetrics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "screenkit/OrvaniButton.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Members are initialised in declaration order before the constructor body runs, so the loop,
// scene manager and UI system exist when the first object is created. Moving the clock below the
// loop would hand the loop a clock not yet constructed.
struct MainCanvasOf2000 {
    static constexpr int Elements = 2000;

    MainCanvasOf2000()
    {
        auto& root = engine::GameObject::Create("MainCanvas");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        canvas = &root.AddComponent<lumvale::MainCanvas>();
        const auto& ids = lumvale::TutorialButtons::GetValues();
        // Screens of panels of rows: a tree a few levels deep, as the game's canvas is.
        std::vector<engine::Transform*> parents { &root.GetTransform() };
        for (int i = 0; i < Elements; ++i) {
            // The root is parents[0] and element i becomes parents[i + 1], so i / 8 always names
            // an existing entry. Elements 0 to 7 hang from the root, 8 to 15 from element 0, and
            // 1999 from element 248, which makes four levels below the root.
            auto* parent = parents[static_cast<std::size_t>(i / 8)];
            auto& object = engine::GameObject::Create("Element" + std::to_string(i), parent);
            object.AddComponent<engine::RectTransform>();
            parents.push_back(&object.GetTransform());
            // Picks elements 49, 99 and so on up to 1999: 40 targets. Their ids are taken in turn,
            // starting over when the list runs out, so the list must not be empty.
            if (i % 50 == 49) {
                object.AddComponent<lumvale::OrvaniButton>();
                object.AddComponent<lumvale::TutorialClickable>().Init(
                    ids[static_cast<std::size_t>(i / 50) % ids.size()]);
            }
        }
    }

    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent current { loop };
    engine::SceneManager scenes { loop };
    engine::FixedFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { 1080, 1920, 160 } };
    lumvale::MainCanvas* canvas = nullptr;
};

void BM_TutorialTargetLookup(benchmark::State& state)
{
    // The tree is built once, outside the timing, and no frames run between look-ups.
    MainCanvasOf2000 world;
    auto& root = world.canvas->RootRect();
    std::size_t found = 0;
    for (auto _ : state) {
        auto targets = lumvale::TutorialObject::FindUnder<lumvale::TutorialObject>(
            root, lumvale::TutorialButtons::StoryOrderRibbon);
        found = targets.size();
        benchmark::DoNotOptimize(targets.data());
    }
    // Reporting the number of matches makes a look-up that found nothing visible as zero.
    state.counters["targets"] = static_cast<double>(found);
}
BENCHMARK(BM_TutorialTargetLookup);

} // namespace
