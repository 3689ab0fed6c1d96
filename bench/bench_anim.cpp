/*
 * Times single frames of a loop that carries clip animations, curve-following tweens and particle
 * systems together. All objects are created and warmed up before the timed part, which then does
 * nothing but run the loop. The tween callbacks share their state through heap-allocated flights
 * that must stay alive while frames run. Counters at the end show how much was still active, so a
 * result from a half-empty board can be recognised.
 */
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/Tween.h"
#include "platform/anim/TweenManager.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using namespace engine;

// One flying item: a tween of t along two easing curves, smoothed towards the curve point.
struct Flight {
    Transform* transform = nullptr;
    Vector3 from, to;
    float t = 0;
    // Carried from one SmoothDamp call to the next, which reads and updates them; clearing them
    // each frame would break the smoothing.
    float velocityX = 0, velocityY = 0;
};

// The board's view frame: 63 items playing their looping idle clip, 20 items flying along curves
// and 4 particle systems of 50 particles each.
void BM_AnimatedBoardFrame(benchmark::State& state)
{
    ManualClock clock;
    FrameLoop loop(clock);
    FrameLoop::ScopedCurrent current(loop);
    SceneManager scenes(loop);
    TweenManager tweens(loop);

    auto idle = ClipLibrary::Get("ItemIdle");
    if (!idle) {
        state.SkipWithError("the ItemIdle clip is missing");
        return;
    }
    for (int i = 0; i < 63; ++i) {
        auto& item = GameObject::Create("Item");
        GameObject::Create("Icon", &item.GetTransform());
        auto& animation = item.AddComponent<Animation>();
        animation.AddClip(idle, "Idle");
        animation.Play("Idle");
        // Staggers the clips so they do not all sample the same moment: item 10 starts at 0.3 s
        // and the last, item 62, at 1.86 s.
        animation.GetState("Idle")->time = 0.03f * static_cast<float>(i);
    }

    const AnimationCurve curveX { { 0, 0, 0, 2 }, { 0.5f, 0.7f, 0.8f, 0.8f }, { 1, 1, 0, 0 } };
    const AnimationCurve curveY = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Each flight has its own allocation because the callbacks hold its raw address, which must
    // not change when the vector grows.
    std::vector<std::unique_ptr<Flight>> flights;
    for (int i = 0; i < 20; ++i) {
        auto flight = std::make_unique<Flight>();
        flight->transform = &GameObject::Create("Flying").GetTransform();
        flight->from = { static_cast<float>(i) * 30, 0, 0 };
        flight->to = { 500, 1500, 0 };
        Flight* f = flight.get();
        Tweens::To([f] { return f->t; }, [f](float v) { f->t = v; }, 1.0f, 1.0f)
            .SetLoops(-1)
            .OnUpdate([f, &curveX, &curveY] {
                const float dt = 1.0f / 60;
                const Vector3 p = f->transform->LocalPosition();
                const float cx = curveX.Evaluate(f->t), cy = curveY.Evaluate(f->t);
                // The sine adds a sideways bow that vanishes at both ends. For the first flight at
                // t = 0.5 the curve gives 0.7, so x aims at 350 plus about 81, or 431.
                const float targetX
                    = f->from.x + (f->to.x - f->from.x) * cx + 100 * std::sin(cx * std::numbers::pi_v<float>);
                const float targetY = f->from.y + (f->to.y - f->from.y) * cy;
                f->transform->SetLocalPosition({ SmoothDamp(p.x, targetX, f->velocityX, 0.05f, dt),
                    SmoothDamp(p.y, targetY, f->velocityY, 0.05f, dt), 0 });
            });
        flights.push_back(std::move(flight));
    }

    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 4; ++i) {
        auto& object = GameObject::Create("Sparkles");
        // Kept inactive while it is configured, so the system is first activated with its seed,
        // limits and modules already set.
        object.SetActive(false);
        auto& system = object.AddComponent<ParticleSystem>();
        system.useAutoRandomSeed = false;
        // Fixed seeds, 1 to 4, make runs repeatable while the systems still differ from one
        // another.
        system.randomSeed = static_cast<std::uint32_t>(i + 1);
        system.main.maxParticles = 50;
        system.main.startLifetime = 1;
        system.main.startSpeed = MinMax(50, 120);
        system.main.gravityModifier = 10;
        // At 60 a second and a lifetime of one second, emission would hold about 60 particles, so
        // the cap of 50 is reached after roughly 0.83 s and then stays the limit.
        system.emission.rateOverTime = 60;
        system.shape.shapeType = ParticleSystem::ShapeType::Circle;
        system.colorOverLifetime.enabled = true;
        system.colorOverLifetime.color = Gradient({}, { { 0, 1 }, { 1, 0 } });
        system.sizeOverLifetime.enabled = true;
        system.sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0.2f);
        system.textureSheetAnimation = { true, 4, 4, 1 };
        object.SetActive(true);
        systems.push_back(&system);
    }

    loop.RunFrames(120, 1.0 / 60); // steady state: every system holds its 50 particles
    for (auto _ : state)
        loop.RunFrames(1, 1.0 / 60);
    int particles = 0;
    for (const ParticleSystem* system : systems)
        particles += system->ParticleCount();
    // Read after the timed loop, so the counting adds nothing to the measurement.
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
    state.counters["particles"] = particles;
}
BENCHMARK(BM_AnimatedBoardFrame)->Unit(benchmark::kMicrosecond);

} // namespace
