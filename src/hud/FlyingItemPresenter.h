#pragma once

#include "board/FlightTarget.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/ObjectPool.h"

#include <memory>
#include <vector>

namespace engine {
class Animation;
class SpriteRenderer;
class Transform;
struct Sprite;
} // namespace engine

namespace lumvale {

// The trail that rides along a flying item.
class FlyingItemEffectPresenter final : public engine::Component {
public:
    using Pool = engine::ObjectPool<FlyingItemEffectPresenter>;

    void OnSpawned(engine::Transform& parent, Pool& pool);
    void Dispose();

private:
    Pool* pool_ = nullptr;
};

// One item flying from a point to a target on an easing path with a sideways bulge; it follows the
// target while it moves and lands on its last known point once it is gone.
class FlyingItemPresenter final : public engine::Component {
public:
    using Pool = engine::ObjectPool<FlyingItemPresenter>;

    engine::Transform* effectsContainer = nullptr;
    engine::SpriteRenderer* icon = nullptr;
    std::shared_ptr<engine::AnimationClip> startAnimation;
    std::shared_ptr<engine::AnimationClip> endAnimation;
    float flightDurationMin = 0.75f;
    float flightDurationMax = 1.25f;
    // Each curve maps 0..1 to 0..1; an empty list flies on the straight diagonal.
    std::vector<engine::AnimationCurve> flightCurvesX;
    std::vector<engine::AnimationCurve> flightCurvesY;
    float maxXBoost = 100;
    float delayBeforeDestroy = 1;

    // Made anew on every spawn, so handlers of an earlier flight never hear a later one.
    engine::Event<>& ItemReachedDestination() { return *reached_; }
    engine::Event<>& ItemFlightComplete() { return *complete_; }

    void Initialize(Pool& pool, FlyingItemEffectPresenter::Pool& effects);
    void OnSpawned(std::shared_ptr<engine::Sprite> sprite);
    void Fly(engine::Vector3 from, FlightTarget to);
    void Dispose();

    float XBoost() const { return xBoost_; }
    float Duration() const { return duration_; }
    bool InFlight() const { return phase_ != Phase::Idle; }

protected:
    void Update() override;

private:
    enum class Phase { Idle, Flying, Ending, Waiting };
    void Advance(float dt);

    Pool* pool_ = nullptr;
    FlyingItemEffectPresenter::Pool* effects_ = nullptr;
    engine::Animation* animation_ = nullptr;
    engine::Handle<FlyingItemEffectPresenter> effect_;
    Phase phase_ = Phase::Idle;
    engine::Vector3 start_;
    FlightTarget target_;
    const engine::AnimationCurve* curveX_ = nullptr;
    const engine::AnimationCurve* curveY_ = nullptr;
    float duration_ = 1;
    float elapsed_ = 0;
    float phaseLength_ = 0;
    float velocityX_ = 0, velocityY_ = 0;
    float xBoost_ = 0;
    std::unique_ptr<engine::Event<>> reached_ = std::make_unique<engine::Event<>>();
    std::unique_ptr<engine::Event<>> complete_ = std::make_unique<engine::Event<>>();
};

} // namespace lumvale
