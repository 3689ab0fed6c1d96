#pragma once

#include "onboarding/Tutorial.h"
#include "platform/core/Event.h"

namespace lumvale {

// Shown by the first tap on a recharging tap producer: the skip-recharge button, free the first
// time. It never becomes ready by itself; the tap plays a fresh one through the queue.
class ProducerTutorial final : public Tutorial {
public:
    static constexpr float ProducerTutorialTextAnchor = 0.55f;
    static constexpr const char* Step1ArgumentValue = "producer";

    using Tutorial::Tutorial;

    TutorialType Type() const override { return TutorialType::Producer; }
    void Start() override;

protected:
    std::int32_t LastStepIndex() const override { return 0; }

private:
    void Step();
    void OnCompleted();

    engine::Subscription chargingChanged_;
    engine::Subscription completed_;
};

} // namespace lumvale
