/*
 * Measures what interface frames cost at each stage: layout and draw list, software rendering, and
 * heap allocations when a text changes. These three share one scene, whose constructor builds the
 * object tree and a first draw list; the benchmarks then move its content, change its first label
 * or render its list again. The fourth benchmark needs no scene and measures loading fonts from
 * nothing.
 */
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/PlaceholderArt.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TtfFonts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include "AllocationCount.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using namespace engine;

// A scrolling list of 60 rows of 10 elements (background, icon, label, 7 badges): 600 elements.
struct Scene600 {
    // The order matters: each of these members is built from ones above it, and all of them are
    // ready before the constructor body creates objects.
    ManualClock clock;
    FrameLoop loop { clock };
    FrameLoop::ScopedCurrent current { loop };
    SceneManager scenes { loop };
    TtfFontProvider fonts;
    UISystem ui { fonts, ScreenMetrics { 540, 960, 160 } };
    RectTransform* content = nullptr;
    Label* firstLabel = nullptr;
    DrawList list;

    Scene600()
    {
        // The final 0 keeps a driver already chosen in the environment. SDL reads the variable
        // when video starts, so it has to be set before the next call.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        EnsureSdlVideo();
        GameObject& root = GameObject::Create("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        GameObject& list = GameObject::Create("Content", &root.GetTransform());
        content = &list.AddComponent<RectTransform>();
        content->SetAnchors({ 0, 1 }, { 1, 1 });
        content->SetPivot({ 0.5f, 1 });
        // Each row takes 120 plus 10 of spacing, so 60 rows get 7800. With only 59 gaps between
        // them they fill 7790.
        content->SetSizeDelta({ 0, 60 * 130 });
        auto& group = list.AddComponent<VerticalLayoutGroup>();
        group.spacing = 10;
        group.childForceExpandWidth = true;
        // Generated once and shared by all 60 icons, so the rows add no further pictures.
        auto sprite = Sprite::Create(PlaceholderArt::Generate("wood_3", 64));
        for (int row = 0; row < 60; ++row) {
            GameObject& rowObject = GameObject::Create("Row", &content->GetTransform());
            auto& rowRect = rowObject.AddComponent<RectTransform>();
            rowObject.AddComponent<LayoutElement>().preferredHeight = 120;
            rowObject.AddComponent<Image>().color = Color::FromBytes(60, 70, 90);
            (void)rowRect;
            // Children are anchored to the middle of the row's left edge, so their x is measured
            // from that edge and y = 0 centres them vertically.
            auto child = [&](const char* name, Vector2 pos, Vector2 size) -> GameObject& {
                GameObject& o = GameObject::Create(name, &rowObject.GetTransform());
                auto& r = o.AddComponent<RectTransform>();
                r.SetAnchors({ 0, 0.5f }, { 0, 0.5f });
                r.SetAnchoredPosition(pos);
                r.SetSizeDelta(size);
                return o;
            };
            child("Icon", { 70, 0 }, { 100, 100 }).AddComponent<Image>().sprite = sprite;
            auto& label = child("Label", { 400, 0 }, { 400, 60 }).AddComponent<Label>();
            label.SetText("Item " + std::to_string(row));
            if (!firstLabel)
                firstLabel = &label;
            // Badges are 50 wide and 60 apart, from x = 640 to x = 1000, which leaves gaps of 10.
            for (int b = 0; b < 7; ++b)
                child("Badge", { 640 + b * 60.0f, 0 }, { 50, 50 }).AddComponent<Image>().color
                    = Color::FromHsv(b / 7.0f, 0.6f, 0.9f);
        }
        // The member needs this-> because the local GameObject is also called list. Building here
        // gives the render benchmark a filled list and keeps first-build costs out of the timed
        // loops.
        ui.BuildDrawList(this->list);
    }
};

// Scrolling moves the content every frame, so the layout pass and the draw list are rebuilt each time.
void BM_LayoutAndDrawList600(benchmark::State& state)
{
    Scene600 scene;
    float y = 0;
    for (auto _ : state) {
        // Runs 3, 6, up to 2001, then returns to 0, so the position differs on every pass.
        y = y > 2000 ? 0 : y + 3;
        scene.content->SetAnchoredPosition({ 0, y });
        scene.ui.BuildDrawList(scene.list);
        benchmark::DoNotOptimize(scene.list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(scene.list.commands.size());
}
BENCHMARK(BM_LayoutAndDrawList600)->Unit(benchmark::kMicrosecond);

// Renders the same draw list over and over, so neither layout nor list building is timed. The
// render ahead of the loop takes the first-use costs.
void BM_SoftwareFrame540x960(benchmark::State& state)
{
    Scene600 scene;
    OffscreenRenderer renderer { 540, 960, scene.fonts };
    renderer.Render(scene.list);
    for (auto _ : state)
        renderer.Render(scene.list);
}
BENCHMARK(BM_SoftwareFrame540x960)->Unit(benchmark::kMillisecond);

// Setting a label's text every frame, then laying out, building the draw list and rendering it.
void BM_LabelSetTextAllocations(benchmark::State& state)
{
    Scene600 scene;
    OffscreenRenderer renderer { 540, 960, scene.fonts };
    const char* texts[] = { "Energy 12:34", "Energy 12:35", "Energy 12:36" };
    // Each text goes through the full path once before counting starts, so work done only on first
    // use doesn't inflate the figure.
    for (const char* text : texts) {
        scene.firstLabel->SetText(text);
        scene.ui.BuildDrawList(scene.list);
        renderer.Render(scene.list);
    }
    const long long before = benchsupport::Allocations();
    std::size_t frame = 0;
    for (auto _ : state) {
        // Warm-up ends on the third text and this starts on the first, so every counted frame
        // really changes the label.
        scene.firstLabel->SetText(texts[frame++ % 3]);
        scene.ui.BuildDrawList(scene.list);
        renderer.Render(scene.list);
    }
    // The count covers setting the text, building the list and rendering together, averaged over
    // the iterations.
    state.counters["allocs_per_frame"]
        = static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LabelSetTextAllocations)->Unit(benchmark::kMillisecond);

// What text costs a start: a fresh font provider asked for the faces of the type scale at a
// phone's canvas scale (shrunk labels add sizes between), each measuring a few labels' texts.
void BM_FontsOfAStart(benchmark::State& state)
{
    const char* texts[] = { "Play", "Album", "1,234,567", "Level 12", "Complete", "Settings", "Shop" };
    for (auto _ : state) {
        // Created inside the loop so that no pass can reuse faces loaded by the one before. Each
        // pass asks for 12 sizes in 2 styles, 24 combinations, and measures the 46 characters of
        // the texts in each.
        TtfFontProvider fonts;
        float width = 0;
        for (const int size : { 18, 24, 26, 29, 33, 36, 40, 44, 48, 56, 64, 72 })
            for (const auto style : { FontStyle::Normal, FontStyle::Bold }) {
                auto& metrics = fonts.Metrics("DejaVuSans", style, size);
                // The cast keeps a character from turning negative where char is signed.
                for (const char* text : texts)
                    for (const char* c = text; *c; ++c)
                        width += metrics.Advance(static_cast<unsigned char>(*c));
            }
        // Using the sum keeps the compiler from discarding the measuring loops.
        benchmark::DoNotOptimize(width);
    }
}
BENCHMARK(BM_FontsOfAStart)->Unit(benchmark::kMillisecond);

} // namespace
