/*
 * Three separate costs are timed here: counting labels, particle quads and path baking. The label
 * and particle benchmarks each build a small scene around a manual clock and step it by 1/60 per
 * frame, so simulated time doesn't depend on how fast the machine runs. The path benchmark needs
 * no scene and calls the baker directly. Setup stays ahead of each timed loop, and results go to
 * DoNotOptimize where a benchmark reads its output directly.
 */
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/FontMetrics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "screenkit/BezierPath.h"
#include "screenkit/OrvaniValueLabel.h"
#include "screenkit/ParticleQuadGraphic.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;
using namespace lumvale;

// The top bar's four counters (coins, gems, energy, level) counting at once: one frame. Target ≤ 10 µs.
void BM_FrameWithFourCountingValueLabels(benchmark::State& state)
{
    ManualClock clock;
    FrameLoop loop { clock };
    FrameLoop::ScopedCurrent current { loop };
    SceneManager scenes { loop };
    std::vector<OrvaniValueLabel*> labels;
    for (int i = 0; i < 4; ++i) {
        auto& object = GameObject::Create("Counter");
        object.AddComponent<RectTransform>();
        object.AddComponent<Label>();
        auto& label = object.AddComponent<OrvaniValueLabel>();
        label.useCommaSeparatorFormat = true;
        label.monospaceFont = true;
        labels.push_back(&label);
    }
    loop.RunFrames(1, 1.0 / 60);
    // Starting at 1000 makes the first restart choose 250000; the next goes back to 1000, so the
    // counters run alternately up and down over the same span.
    std::int64_t target = 1000;
    for (auto _ : state) {
        // All four labels get the same target between the same two frames, so the first one stands
        // for the rest. The restart is untimed, leaving only the frame in the figure.
        if (!labels.front()->IsUpdating()) {
            state.PauseTiming();
            target = target == 1000 ? 250000 : 1000;
            for (auto* label : labels)
                label->SetValue(target, true);
            state.ResumeTiming();
        }
        loop.RunFrames(1, 1.0 / 60);
    }
}
BENCHMARK(BM_FrameWithFourCountingValueLabels);

// A canvas particle effect of 1,000 live particles: simulate, copy and rewrite the quads. Target ≤ 150 µs.
void BM_ParticleQuadGraphicThousandParticles(benchmark::State& state)
{
    ManualClock clock;
    FrameLoop loop { clock };
    FrameLoop::ScopedCurrent current { loop };
    SceneManager scenes { loop };
    FixedFontProvider fonts;
    UISystem ui { fonts, ScreenMetrics { 1080, 1920, 160 } };
    auto& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<CanvasScaler>();
    auto& object = GameObject::Create("Sparkles", &canvasObject.GetTransform());
    object.AddComponent<RectTransform>();
    // The object stays inactive while its components are added and configured, so activation finds
    // the particle limit, lifetime and sheet tiles already set.
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    system.main.maxParticles = 1000;
    // At 1/60 per frame this lifetime spans 60,000 frames. With the emission rate at zero, the
    // population comes from the single Emit(1000) below, which exactly fills maxParticles.
    system.main.startLifetime = 1000;
    system.main.playOnAwake = false;
    system.emission.rateOverTime = 0;
    system.textureSheetAnimation.enabled = true;
    system.textureSheetAnimation.numTilesX = 4;
    system.textureSheetAnimation.numTilesY = 4;
    object.AddComponent<ParticleQuadGraphic>();
    object.SetActive(true);
    system.Play();
    system.Emit(1000);
    DrawList list;
    for (auto _ : state) {
        loop.RunFrames(1, 1.0 / 60);
        // One list serves every pass and is emptied first; clearing it is part of the measured
        // time.
        list.Clear();
        ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
}
BENCHMARK(BM_ParticleQuadGraphicThousandParticles);

// Baking a path of ten control points. Target ≤ 100 µs.
void BM_BakeTenPointPath(benchmark::State& state)
{
    std::vector<Vector3> positions, ins, outs;
    for (int i = 0; i < 10; ++i) {
        // The points zigzag with level handles: i = 3 gives the point (600, 300), its in handle at
        // x 540 and its out handle at x 660.
        const float x = static_cast<float>(i) * 200;
        const float y = (i % 2) * 300.0f;
        positions.push_back({ x, y, 0 });
        ins.push_back({ x - 60, y, 0 });
        outs.push_back({ x + 60, y, 0 });
    }
    BezierPath path;
    path.PixelsPerUnit = 1;
    for (auto _ : state) {
        path.SetPoints(positions, ins, outs);
        benchmark::DoNotOptimize(path.BakedPoints.data());
    }
}
BENCHMARK(BM_BakeTenPointPath);

} // namespace
