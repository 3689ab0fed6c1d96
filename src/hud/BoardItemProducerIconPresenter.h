#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Animation;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace lumvale {

class Item;

// The ring over a producer or a chest: how far its recharge or countdown has run.
class BoardItemProducerIconPresenter final : public engine::Component {
public:
    enum class Type : std::int32_t { ActiveProducerIcon = 0, PassiveProducerIcon = 1, ChestIcon = 2 };
    enum class State : std::int32_t { None = 0, Charged = 1, Charging = 2, Disabled = 3 };
    using Factory = std::function<BoardItemProducerIconPresenter*(Type, const Item&, engine::Transform& parent)>;

    static constexpr float IconUpdateInterval = 0.25f;

    struct Reading {
        State state = State::Charging;
        float progress = 1; // 0 when a recharge or countdown starts, 1 when it ends
    };
    // The ring's state and progress for an item now. A zero duration counts as run out.
    static Reading Read(Type type, const Item& item);
    // 1 - left / total; a zero (or negative) total has nothing left to run, so it is 1, never NaN.
    static float Progress(double secondsLeft, double totalSeconds);
    // The "Arc2" property of the arc: 360 at the start of a recharge, 0 at its end.
    static float Arc2(float progress) { return 360 - progress * 360; }

    engine::SpriteRenderer* radialProgressIcon = nullptr;
    std::shared_ptr<engine::AnimationClip> chargedAnimation;
    std::shared_ptr<engine::AnimationClip> chargingAnimation;
    std::shared_ptr<engine::AnimationClip> disabledAnimation;

    void Initialize(Type type, const Item& item, engine::Transform& parent);
    void ProcessUpdate();

    State CurrentState() const { return currentState_; }
    float CurrentArc2() const { return arc2_; }

protected:
    void Update() override;

private:
    engine::Animation* animation_ = nullptr;
    const Item* item_ = nullptr;
    Type type_ = Type::ActiveProducerIcon;
    State currentState_ = State::None;
    float iconUpdateElapsed_ = 0;
    float arc2_ = 360;
};

} // namespace lumvale
