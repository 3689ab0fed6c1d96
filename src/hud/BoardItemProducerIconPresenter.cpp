/*
 * Draws the ring around a producer or chest, showing how far its charge or countdown has run.
 * Initialize attaches it and draws it once; after that Update redraws at a fixed interval through
 * ProcessUpdate. Read turns the item's present state into a progress and a state, where the state
 * picks the clip and the progress sets the arc. The item is held by plain pointer, so it must
 * outlive the ring's use of it.
 */
#include "hud/BoardItemProducerIconPresenter.h"

#include "board/Item.h"
#include "board/ItemActiveProducerAbility.h"
#include "board/ItemConfig.h"
#include "board/ItemLockAbility.h"
#include "board/ItemPassiveProducerAbility.h"
#include "hud/AnimationExtensions.h"
#include "platform/anim/Animation.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace lumvale {

// The share of the time that has passed: 30 of 120 seconds left gives 0.75. A total of zero or
// less counts as finished, which also avoids the division, and the clamp keeps odd times within 0
// to 1.
float BoardItemProducerIconPresenter::Progress(double secondsLeft, double totalSeconds)
{
    if (totalSeconds <= 0)
        return 1;
    return static_cast<float>(std::clamp(1 - secondsLeft / totalSeconds, 0.0, 1.0));
}

// Keeps nothing between calls. An item without a fitting ability yields the default Reading.
BoardItemProducerIconPresenter::Reading BoardItemProducerIconPresenter::Read(Type type, const Item& item)
{
    Reading reading;
    if (type == Type::ChestIcon) {
        const auto* lock = dynamic_cast<const ItemLockAbility*>(item.Lock);
        if (!lock)
            return reading;
        const bool started = lock->TypedData().FinishAt.has_value();
        // Before the countdown starts, zero seconds left makes the progress 1; once it starts, the
        // progress begins again near 0.
        reading.progress
            = Progress(started ? static_cast<double>(lock->SecondLeft()) : 0.0, lock->Config().TimeToCountdown);
        reading.state = started ? State::Charging : State::Charged;
        return reading;
    }
    bool canProduce = false;
    if (const auto* active = dynamic_cast<const ItemActiveProducerAbility*>(item.ActiveProducer);
        active && type == Type::ActiveProducerIcon) {
        const auto& store = active->Rechargeable();
        // The cooldown counts only while the store is charging; otherwise the progress is 1. A
        // negative cooldown is taken as zero.
        reading.progress
            = Progress(store.IsCharging() ? std::max(0.0f, store.Cooldown()) : 0.0f, store.ChargeCooldown());
        canProduce = active->CanProduce();
    } else if (const auto* passive = dynamic_cast<const ItemPassiveProducerAbility*>(item.PassiveProducer)) {
        const auto& store = passive->Rechargeable();
        reading.progress
            = Progress(store.HasCharge() ? 0.0f : std::max(0.0f, store.Cooldown()), store.ChargeCooldown());
        canProduce = passive->CanProduce();
    } else {
        return reading;
    }
    // Takes precedence over the progress: a producer that can't produce reads as charging even at
    // 1.
    if (!canProduce) {
        reading.state = State::Charging;
        return reading;
    }
    const auto& config = item.Config();
    // Charged is kept for an active producer that costs energy. One that costs none, or a config
    // without ActiveProducer, reads as Disabled though it can produce.
    reading.state = config.ActiveProducer && config.ActiveProducer->EnergyCost > 0 ? State::Charged : State::Disabled;
    return reading;
}

void BoardItemProducerIconPresenter::Initialize(Type type, const Item& item, engine::Transform& parent)
{
    animation_ = GetComponent<engine::Animation>();
    GetTransform().SetParent(&parent, false);
    item_ = &item;
    type_ = type;
    // Draws at once, so the ring does not wait out the first interval with an unset arc.
    ProcessUpdate();
}

void BoardItemProducerIconPresenter::Update()
{
    iconUpdateElapsed_ += engine::FrameLoop::Current().GetClock().DeltaTime();
    if (iconUpdateElapsed_ < IconUpdateInterval)
        return;
    iconUpdateElapsed_ = 0;
    ProcessUpdate();
}

void BoardItemProducerIconPresenter::ProcessUpdate()
{
    if (!item_)
        return;
    const auto reading = Read(type_, *item_);
    // The clip is started on a change of state alone; playing it at each refresh would keep
    // restarting it. The arc below is set every time.
    if (reading.state != currentState_) {
        currentState_ = reading.state;
        const auto& clip = reading.state == State::Charged ? chargedAnimation
            : reading.state == State::Disabled             ? disabledAnimation
                                                           : chargingAnimation;
        if (animation_ && clip)
            AnimationExtensions::PlayAnimationClip(*animation_, clip);
    }
    arc2_ = Arc2(reading.progress);
    // The arc shows the part that has run: it grows as "Arc2" falls.
    if (radialProgressIcon)
        radialProgressIcon->arcDegrees = 360 - arc2_;
}

} // namespace lumvale
