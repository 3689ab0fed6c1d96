/*
 * Moves a pooled item along an eased path to its target and reports the arrival and the end of the
 * flight as separate events. OnSpawned sets the sprite, the sideways boost and new events, and Fly
 * starts the motion and attaches a trail. Each frame Advance steps the item through Flying, Ending
 * and Waiting, after which Dispose gives the trail and then the item back to their pools.
 */
#include "hud/FlyingItemPresenter.h"

#include "board/MergeRandom.h"
#include "hud/AnimationExtensions.h"
#include "platform/anim/Animation.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumvale {

namespace {

constexpr float SmoothTime = 0.05f;

// Eases current towards target like a critically damped spring, keeping its speed in velocity
// between calls. The decay term approximates exp(-x). From rest at 0 with target 100 and dt 0.016,
// omega is 40, x is 0.64 and decay about 0.527, so the result is about 13.6.
float SmoothDamp(float current, float target, float& velocity, float dt)
{
    if (dt <= 0)
        return current;
    const float omega = 2 / SmoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // No overshoot past the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

// The pointer leads into the given list, so that list must not change during a flight. Null stands
// for a linear curve in Evaluate.
const engine::AnimationCurve* PickCurve(const std::vector<engine::AnimationCurve>& curves)
{
    if (curves.empty())
        return nullptr;
    return &curves[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(curves.size())))];
}

float Evaluate(const engine::AnimationCurve* curve, float t)
{
    return curve ? curve->Evaluate(t) : t;
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

} // namespace

void FlyingItemEffectPresenter::OnSpawned(engine::Transform& parent, Pool& pool)
{
    pool_ = &pool;
    GetTransform().SetParent(&parent, false);
    GetTransform().SetLocalPosition({});
}

void FlyingItemEffectPresenter::Dispose()
{
    // Clearing pool_ first makes a second Dispose do nothing.
    auto* pool = std::exchange(pool_, nullptr);
    if (pool)
        pool->Despawn(*this);
}

void FlyingItemPresenter::Initialize(Pool& pool, FlyingItemEffectPresenter::Pool& effects)
{
    pool_ = &pool;
    effects_ = &effects;
    animation_ = GetComponent<engine::Animation>();
}

void FlyingItemPresenter::OnSpawned(std::shared_ptr<engine::Sprite> sprite)
{
    icon->sprite = std::move(sprite);
    auto& random = MergeRandom::Current();
    float boost = maxXBoost * static_cast<float>(random.NextDouble());
    // Keeps the bulge at half strength or more: with maxXBoost 100, a draw of 0.2 gives 20 and is
    // raised to 50, while 0.8 stays 80. The next draw picks the side.
    boost = std::max(boost, maxXBoost * 0.5f);
    if (random.Next() % 2 != 0)
        boost = -boost;
    xBoost_ = boost;
    reached_ = std::make_unique<engine::Event<>>();
    complete_ = std::make_unique<engine::Event<>>();
}

void FlyingItemPresenter::Fly(engine::Vector3 from, FlightTarget to)
{
    if (effects_) {
        auto& effect = effects_->Spawn();
        effect.OnSpawned(*effectsContainer, *effects_);
        effect_ = effect;
    }
    duration_ = Lerp(flightDurationMin, flightDurationMax, static_cast<float>(MergeRandom::Current().NextDouble()));
    curveX_ = PickCurve(flightCurvesX);
    curveY_ = PickCurve(flightCurvesY);
    start_ = { from.x, from.y, 0 };
    target_ = std::move(to);
    target_.Refresh();
    elapsed_ = 0;
    // A reused item would otherwise start with the speed left from its last flight.
    velocityX_ = velocityY_ = 0;
    GetTransform().SetPosition(start_);
    phase_ = Phase::Flying;
    if (animation_ && startAnimation)
        AnimationExtensions::PlayAnimationClip(*animation_, startAnimation);
}

void FlyingItemPresenter::Update()
{
    Advance(engine::FrameLoop::Current().GetClock().DeltaTime());
}

void FlyingItemPresenter::Advance(float dt)
{
    if (phase_ == Phase::Idle)
        return;
    elapsed_ += dt;
    if (phase_ == Phase::Flying) {
        const float t = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
        // Read again each frame, so the whole path shifts with a moving target.
        const auto goal = target_.Refresh();
        const float cx = Evaluate(curveX_, t), cy = Evaluate(curveY_, t);
        const auto here = GetTransform().Position();
        // The sine is zero at both ends of the curve and full halfway, so the boost bends the path
        // without moving its ends. From 0 to 200 with a boost of 50, cx 0.5 aims at 150.
        const float x = SmoothDamp(
            here.x, Lerp(start_.x, goal.x, cx) + xBoost_ * std::sin(cx * std::numbers::pi_v<float>), velocityX_, dt);
        const float y = SmoothDamp(here.y, Lerp(start_.y, goal.y, cy), velocityY_, dt);
        GetTransform().SetPosition({ x, y, 0 });
        if (t < 1)
            return;
        phase_ = Phase::Ending;
        elapsed_ = 0;
        // The extra 0.01 s keeps the phase above zero even without an end clip, so arrival and
        // completion never fire in the same call.
        phaseLength_ = (endAnimation ? endAnimation->length : 0.0f) + 0.01f;
        reached_->Invoke();
        if (animation_ && endAnimation)
            AnimationExtensions::PlayAnimationClip(*animation_, endAnimation);
    }
    if (phase_ == Phase::Ending) {
        // The smoothed position trails its goal and may fall short at t = 1; this puts the item
        // exactly on the target and keeps it there.
        GetTransform().SetPosition(target_.Refresh());
        if (elapsed_ < phaseLength_)
            return;
        phase_ = Phase::Waiting;
        elapsed_ = 0;
        complete_->Invoke();
    }
    // Checks the phase again because a completion handler may have disposed the item. A zero delay
    // disposes it in this same call.
    if (phase_ == Phase::Waiting && elapsed_ >= delayBeforeDestroy)
        Dispose();
}

void FlyingItemPresenter::Dispose()
{
    phase_ = Phase::Idle;
    if (auto* effect = effect_.Get())
        effect->Dispose();
    effect_.Reset();
    icon->sprite.reset();
    // Comes last, once the trail and sprite are released, because the pool may hand the item out
    // again from here on.
    if (pool_)
        pool_->Despawn(*this);
}

} // namespace lumvale
