#pragma once

#include "platform/scene/Component.h"

namespace lumvale {

// Pulses an element's scale up and back after a delay, in a loop.
class PulseAnimation : public engine::Component {
public:
    float pulsingScale = 1.1f;
    float pulsingDuration = 0.3f;
    float delayDuration = 0.3f;
    bool infiniteLoop = true;
    int loopTimes = 3;

protected:
    void Start() override;
};

} // namespace lumvale
