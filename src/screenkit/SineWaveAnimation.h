#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

namespace lumvale {

// Bobs an element about its starting anchored position along one sine.
class SineWaveAnimation : public engine::Component {
public:
    engine::Vector2 animationMotion;
    float timingOffset = 0;
    // Starts at a random point of the wave (offset 0 to 10 s).
    bool randomize = false;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vector2 originalPosition_;
};

} // namespace lumvale
