#pragma once

#include "platform/anim/ParticleSystem.h"
#include "platform/scene/Component.h"

namespace lumvale {

// Replays a particle system from its start, from clip events and controls.
class ParticleBurstController : public engine::Component {
public:
    engine::ParticleSystem* ps = nullptr;

    void Burst();
};

} // namespace lumvale
